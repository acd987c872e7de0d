/*
 * Keeps two maps keyed by gesture, one of states and one of faults, where a missing entry reads as
 * Idle or as an empty text. Each setter compares with its getter first, so setting the same value
 * again notifies nobody, and listeners are told after the map has changed.
 */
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
    notify();
}

void GestureRenderStates::setFault(const Gesture* gesture, const std::string& fault) {
    if (gesture == nullptr || getFault(gesture) == fault)
        return;
    // hasFaults looks at whether the map is empty, so an empty text has to remove the entry
    // instead of being stored.
    if (fault.empty())
        faults_.erase(gesture);
    else
        faults_[gesture] = fault;
    notify();
}

std::string GestureRenderStates::getFault(const Gesture* gesture) const {
    const auto it = faults_.find(gesture);
    return it == faults_.end() ? std::string() : it->second;
}

void GestureRenderStates::notify() {
    listeners_.notify([](Listener& listener) { listener.renderStatesChanged(); });
}

RenderState GestureRenderStates::get(const Gesture* gesture) const {
    const auto it = states_.find(gesture);
    return it == states_.end() ? RenderState::Idle : it->second;
}

void GestureRenderStates::addListener(Listener* listener) {
    listeners_.add(listener);
}

void GestureRenderStates::removeListener(Listener* listener) {
    listeners_.remove(listener);
}

} // namespace tk::qel::core
