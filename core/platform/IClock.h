#pragma once

#include <chrono>

namespace tk::qel::core {

// A periodic 16 ms timer on the message thread that ticks only while one of
// its listeners has something to do. Each clock-driven object owns its own
// clock.
//
// Each tick calls tick() once on every listener registered when the tick
// began, skipping any removed during it; a listener added during a tick is
// first called on the next one.
//
// A clock sleeps as soon as none of its listeners needs ticks (asked after
// every tick) and ticks again, from its next period on, when woken: by
// wake(), by the registration of a listener that needs ticks, or, while a
// window of the editor is on screen, on the first display frame at which a
// listener needs ticks again. So a listener that polls something another
// thread changes (a player started from a MIDI key) answers needsTicks() from
// that same state, and one that has work from an event of the message thread
// (a render queued, a room to save) calls wake().
class IClock {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // [message thread]
        virtual void tick() = 0;
        // Whether a tick now would do anything: show a change, advance work
        // in progress. Cheap and without side effects; asked on the message
        // thread after each tick and, while the clock sleeps, up to once a
        // display frame. A listener that cannot tell says yes.
        virtual bool needsTicks() const { return true; }
    };

    virtual ~IClock() = default;
    // Null and an already registered listener are ignored.
    virtual void addListener(Listener* listener) = 0;
    // An unregistered listener is ignored.
    virtual void removeListener(Listener* listener) = 0;

    // The time on a steady clock, for listeners that measure how long
    // something waited: ticks come late, or fewer, while the message thread
    // is busy, so counting them undercounts. [any thread]
    virtual std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::now();
    }

    // A listener has work: the clock ticks at least once more, from its next
    // period on. [message thread]
    virtual void wake() = 0;
};

} // namespace tk::qel::core
