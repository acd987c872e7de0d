#pragma once

#include <map>
#include <optional>

#include "core/values/Listeners.h"

namespace tk::qel::core {

class Gesture;

// The gestures whose sound is being read or imported in the background, each
// with how far it has come (0 to 1). Gestures are identities only: the table
// never dereferences them. [message thread]
class GestureLoadStates {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Some gesture's state changed; read the table again.
        virtual void loadStatesChanged() = 0;
    };

    // Marks the gesture as loading with `progress` (clamped to 0..1); none
    // ends its loading. A null gesture and an unchanged state are ignored;
    // every listener hears loadStatesChanged() otherwise.
    void set(const Gesture* gesture, std::optional<float> progress);
    // None for a gesture that is not loading.
    std::optional<float> get(const Gesture* gesture) const;

    // Null and an already registered listener are ignored.
    void addListener(Listener* listener);
    // An unregistered listener is ignored.
    void removeListener(Listener* listener);

private:
    std::map<const Gesture*, float> loading_;
    ListenerSet<Listener> listeners_;
};

} // namespace tk::qel::core
