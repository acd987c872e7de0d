#pragma once

#include <chrono>

namespace tk::qel::core {

// A periodic 16 ms timer on the message thread, running from construction to
// destruction. Each clock-driven object owns its own clock.
//
// Each timer callback calls tick() once on every listener registered when the
// callback began, skipping any removed during the callback; a listener added
// during a callback is first called on the next one.
class IClock {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Message thread.
        virtual void tick() = 0;
    };

    virtual ~IClock() = default;
    // Null and an already registered listener are ignored.
    virtual void addListener(Listener* listener) = 0;
    // An unregistered listener is ignored.
    virtual void removeListener(Listener* listener) = 0;

    // The time on a steady clock, for listeners that measure how long
    // something waited: ticks come late, or fewer, while the message thread
    // is busy, so counting them undercounts. Any thread.
    virtual std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::now();
    }
};

} // namespace tk::qel::core
