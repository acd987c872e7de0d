#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class IGestureEditorMount;
class Room;

// Mounts the gesture editor for the selected gesture and unmounts it when
// none is selected. Keyed on the gesture object, not the index: a different
// gesture at the same index mounts again, the same gesture at another index
// changes nothing. Refreshed at construction, on every change of the
// selected index and on every change of the gesture list. Message thread
// only.
class GestureEditorMountPresenter final : public IPresenter,
                                          public IValue<std::optional<std::size_t>>::Listener,
                                          public IGestureCollection::Listener {
public:
    // Registers with the room's selected index, then the room, then
    // refreshes (with nothing selected it calls nothing).
    GestureEditorMountPresenter(IGestureEditorMount& mount, Room& room);

    GestureEditorMountPresenter(const GestureEditorMountPresenter&) = delete;
    GestureEditorMountPresenter& operator=(const GestureEditorMountPresenter&) = delete;

    void valueChanged(std::optional<std::size_t> index) override;
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;

private:
    void refresh();

    IGestureEditorMount& mount_;
    Room& room_;
    IValue<std::optional<std::size_t>>& selectedIndex_;
    Gesture* mounted_ = nullptr;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
