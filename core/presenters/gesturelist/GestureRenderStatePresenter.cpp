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
    for (const auto& gesture : room_.getGestures())
        list.push_back(states_.get(gesture.get()));
    view_.setRenderStates(list);
}

} // namespace tk::qel::core
