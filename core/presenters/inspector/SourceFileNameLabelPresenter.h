#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

class Room;

// The Source panel's file name: the name of the file the gesture's room
// sample was imported from, or the empty text when the gesture has no sample.
// Follows the gesture's soundfile value. [message thread]
class SourceFileNameLabelPresenter final : public IPresenter, public IValue<std::string>::Listener {
public:
    // Registers with the soundfile value and shows the name.
    SourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, const Room& room,
                                 IValue<std::string>& soundfile);

    SourceFileNameLabelPresenter(const SourceFileNameLabelPresenter&) = delete;
    SourceFileNameLabelPresenter& operator=(const SourceFileNameLabelPresenter&) = delete;

    void valueChanged(std::string soundfile) override;

private:
    void update();

    std::unique_ptr<ILabel> label_;
    const Room& room_;
    IValue<std::string>& soundfile_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
