#pragma once

#include <memory>

#include "core/model/room/RoomMode.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// The room editor's title: "ROOM SETTINGS" while it edits the open room,
// "NEW ROOM" otherwise. [message thread]
class RoomModeLabelPresenter final : public IPresenter, public IValue<RoomMode>::Listener {
public:
    // Registers with the mode and shows the title.
    RoomModeLabelPresenter(std::unique_ptr<ILabel> title, IValue<RoomMode>& mode);

    RoomModeLabelPresenter(const RoomModeLabelPresenter&) = delete;
    RoomModeLabelPresenter& operator=(const RoomModeLabelPresenter&) = delete;

    void valueChanged(RoomMode mode) override;

private:
    std::unique_ptr<ILabel> title_;
    IValue<RoomMode>& mode_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
