#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "core/platform/IClock.h"
#include "core/values/Listeners.h"

namespace tk::qel::test {

// An IClock driven by the test: each tick() is one timer callback, with the
// real clock's rules (listeners registered when the callback begins are
// called once each, in registration order; one removed during the callback
// is skipped; one added during it waits for the next tick). Its time starts
// at the clock's epoch and moves only when the test says: by one period
// before each tick, or by any amount through advance().
//
// The clock is usually moved into the object under test; keep `state()` to
// tick it and to see whether it was destroyed (ticking a destroyed clock does
// nothing).
class FakeClock : public core::IClock {
public:
    class State {
    public:
        // One period (16 ms) passes, then one timer callback.
        void tick();
        // Time passes without a callback, as while the message thread is busy.
        void advance(std::chrono::milliseconds duration) { elapsed += duration; }
        std::chrono::milliseconds elapsed{0};
        std::size_t listenerCount() const { return listeners.size(); }
        bool destroyed = false;

    private:
        friend class FakeClock;
        core::ListenerList<Listener> listeners;
    };

    FakeClock();
    ~FakeClock() override;

    std::shared_ptr<State> state() const { return state_; }
    void tick() { state_->tick(); }

    void addListener(Listener* listener) override;
    void removeListener(Listener* listener) override;
    std::chrono::steady_clock::time_point now() const override;

    static constexpr std::chrono::milliseconds kPeriod{16};

private:
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
