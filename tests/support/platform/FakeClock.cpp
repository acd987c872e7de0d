/*
 * Keeps simulated time and the listeners in a shared state, which a test ticks directly or through
 * the clock, and reports the elapsed time as an offset from the steady_clock epoch.
 */
#include "support/platform/FakeClock.h"

namespace tk::qel::test {

void FakeClock::State::tick() {
    // Time moves first, so a listener that calls now() during the callback sees this period
    // included.
    elapsed += kPeriod;
    if (destroyed)
        return;
    listeners.notify([](Listener& listener) { listener.tick(); });
}

FakeClock::FakeClock()
    : state_(std::make_shared<State>()) {}

FakeClock::~FakeClock() {
    state_->listeners.clear();
    state_->destroyed = true;
}

void FakeClock::addListener(Listener* listener) {
    state_->listeners.add(listener);
}

void FakeClock::removeListener(Listener* listener) {
    state_->listeners.remove(listener);
}

std::chrono::steady_clock::time_point FakeClock::now() const {
    return std::chrono::steady_clock::time_point() + state_->elapsed;
}

} // namespace tk::qel::test
