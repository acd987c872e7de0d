#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/values/Listeners.h"

namespace tk::qel::core {

class Gesture;

// The gestures whose sound is being read or imported in the background, each
// with how far it has come (0 to 1), by the gesture's identity
// (Gesture::getIdentity), which no other gesture ever takes: a gesture made
// where a deleted one was is not shown loading that one's sound. Work that
// ends after its gesture may be gone passes the identity it kept.
// [message thread]
class GestureLoadStates {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Some gesture's state changed; read the table again.
        virtual void loadStatesChanged() = 0;
    };

    // Marks the gesture as loading with `progress` (clamped to 0..1); none
    // ends its loading. A null gesture (identity 0) and an unchanged state
    // are ignored; every listener hears loadStatesChanged() otherwise. The
    // gesture given by address must be alive.
    void set(const Gesture* gesture, std::optional<float> progress);
    void set(std::uint64_t gesture, std::optional<float> progress);
    // None for a gesture that is not loading.
    std::optional<float> get(const Gesture* gesture) const;
    std::optional<float> get(std::uint64_t gesture) const;

    // Null and an already registered listener are ignored.
    void addListener(Listener* listener);
    // An unregistered listener is ignored.
    void removeListener(Listener* listener);

private:
    std::map<std::uint64_t, float> loading_;
    ListenerSet<Listener> listeners_;
};

} // namespace tk::qel::core
