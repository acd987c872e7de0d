#include "core/presenters/gesturelist/GestureRenderStatePresenter.h"

#include "core/model/Room.h"

namespace tk::qel::core {

GestureRenderStatePresenter::GestureRenderStatePresenter(IGestureRenderStates& view, Room& room,
                                                         GestureRenderStates& states)
    : view_(view)
    , room_(room)
    , states_(states) {
    subscriptions_.add(room_, this);
    subscriptions_.add(states_, this);
    push();
}

void GestureRenderStatePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>&) {
    push();
}

void GestureRenderStatePresenter::renderStatesChanged() {
    push();
}

void GestureRenderStatePresenter::push() {
    std::vector<RenderState> list;
    list.reserve(room_.getNumGesture());
    for (const auto& gesture : room_.getGestures()) {
        // A failure shows while nothing newer is under way for the gesture;
        // a retry's queued and running states show over it.
        const RenderState state = states_.get(gesture.get());
        list.push_back(state == RenderState::Idle && !states_.getFault(gesture.get()).empty()
                           ? RenderState::Failed
                           : state);
    }
    view_.setRenderStates(list);
}

} // namespace tk::qel::core
