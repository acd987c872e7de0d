/*
 * Sends the view a complete list of load states at construction, on gesture list changes and on
 * load state changes.
 */
#include "core/presenters/gesturelist/GestureLoadStatePresenter.h"

#include <optional>

#include "core/model/Room.h"

namespace tk::qel::core {

GestureLoadStatePresenter::GestureLoadStatePresenter(IGestureLoadStates& view, Room& room,
                                                     GestureLoadStates& states)
    : view_(view)
    , room_(room)
    , states_(states) {
    subscriptions_.add(room_, this);
    subscriptions_.add(states_, this);
    push();
}

void GestureLoadStatePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    push();
}

void GestureLoadStatePresenter::loadStatesChanged() {
    push();
}

void GestureLoadStatePresenter::push() {
    // Built anew because positions carry the meaning: when gesture 1 of 0..2 is removed, the
    // former entry 2 has to move to 1.
    std::vector<std::optional<float>> list;
    list.reserve(room_.getNumGesture());
    for (const auto& gesture : room_.getGestures())
        list.push_back(states_.get(gesture.get()));
    view_.setLoadStates(list);
}

} // namespace tk::qel::core
