/*
 * Turns the selected index and the gesture list into mount and unmount calls; both notifications
 * end in one refresh, which compares the gesture found now with the one mounted last.
 */
#include "core/presenters/gestureeditor/GestureEditorMountPresenter.h"

#include "core/model/room/Room.h"
#include "core/presenters/gestureeditor/IGestureEditorMount.h"

namespace tk::qel::core {

GestureEditorMountPresenter::GestureEditorMountPresenter(IGestureEditorMount& mount, Room& room)
    : mount_(mount)
    , room_(room)
    , selectedIndex_(room.getSelectedGestureIndexValue()) {
    subscriptions_.add(selectedIndex_, this);
    subscriptions_.add(room_, this);
    refresh();
}

void GestureEditorMountPresenter::valueChanged(std::optional<std::size_t>) {
    refresh();
}

void GestureEditorMountPresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    refresh();
}

void GestureEditorMountPresenter::refresh() {
    const auto index = selectedIndex_.get();
    // An index past the end, such as 2 with two gestures left, counts as no selection, so
    // getGesture is only asked for a gesture that exists.
    Gesture* gesture =
        index && *index < room_.getNumGesture() ? &room_.getGesture(*index) : nullptr;
    if (gesture == mounted_)
        return;
    // Recorded before the call, so a refresh set off from within mount or unmount finds the same
    // gesture and stops.
    mounted_ = gesture;
    if (gesture != nullptr)
        mount_.mount(*gesture);
    else
        mount_.unmount();
}

} // namespace tk::qel::core
