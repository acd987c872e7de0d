#include "core/rendering/GestureRenderStates.h"

#include <vector>

namespace tk::qel::core {

void GestureRenderStates::set(const Gesture* gesture, RenderState state) {
    if (gesture == nullptr || get(gesture) == state)
        return;
    if (state == RenderState::Idle)
        states_.erase(gesture);
    else
        states_[gesture] = state;

    const std::vector<Listener*> pass(listeners_.begin(), listeners_.end());
    for (Listener* listener : pass) {
        if (listeners_.count(listener) != 0)
            listener->renderStatesChanged();
    }
}

RenderState GestureRenderStates::get(const Gesture* gesture) const {
    const auto it = states_.find(gesture);
    return it == states_.end() ? RenderState::Idle : it->second;
}

void GestureRenderStates::addListener(Listener* listener) {
    if (listener != nullptr)
        listeners_.insert(listener);
}

void GestureRenderStates::removeListener(Listener* listener) {
    listeners_.erase(listener);
}

} // namespace tk::qel::core
