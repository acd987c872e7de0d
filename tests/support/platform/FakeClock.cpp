#include "support/platform/FakeClock.h"

#include <algorithm>

namespace tk::qel::test {

void FakeClock::State::tick() {
    if (destroyed)
        return;
    const std::vector<Listener*> callback = listeners;
    for (Listener* listener : callback) {
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->tick();
    }
}

FakeClock::FakeClock()
    : state_(std::make_shared<State>()) {}

FakeClock::~FakeClock() {
    state_->listeners.clear();
    state_->destroyed = true;
}

void FakeClock::addListener(Listener* listener) {
    auto& listeners = state_->listeners;
    if (listener != nullptr &&
        std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void FakeClock::removeListener(Listener* listener) {
    auto& listeners = state_->listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

} // namespace tk::qel::test
