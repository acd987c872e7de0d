/*
 * Keeps a map from gesture identity to load progress, where a missing entry means not loading. The
 * pointer overloads only resolve the identity, so the clamping, change check and notification sit
 * in one setter.
 */
#include "core/import/GestureLoadStates.h"

#include <algorithm>

#include "core/model/gesture/Gesture.h"

namespace tk::qel::core {

void GestureLoadStates::set(const Gesture* gesture, std::optional<float> progress) {
    if (gesture != nullptr)
        set(gesture->getIdentity(), progress);
}

void GestureLoadStates::set(std::uint64_t gesture, std::optional<float> progress) {
    if (gesture == 0)
        return;
    // A NaN kept here would never equal the stored value, so repeating it would notify each time.
    if (progress) // NaN counts as 0
        progress = *progress >= 0.0f ? std::min(*progress, 1.0f) : 0.0f;
    // Compared after clamping: 1.5 over a stored 1.0 notifies nobody.
    if (get(gesture) == progress)
        return;
    if (progress)
        loading_[gesture] = *progress;
    else
        loading_.erase(gesture);
    // Comes after the map update, so listeners calling get() read the new state.
    listeners_.notify([](Listener& listener) { listener.loadStatesChanged(); });
}

std::optional<float> GestureLoadStates::get(const Gesture* gesture) const {
    if (gesture == nullptr)
        return std::nullopt;
    return get(gesture->getIdentity());
}

std::optional<float> GestureLoadStates::get(std::uint64_t gesture) const {
    const auto it = loading_.find(gesture);
    if (it == loading_.end())
        return std::nullopt;
    return it->second;
}

void GestureLoadStates::addListener(Listener* listener) {
    listeners_.add(listener);
}

void GestureLoadStates::removeListener(Listener* listener) {
    listeners_.remove(listener);
}

} // namespace tk::qel::core
