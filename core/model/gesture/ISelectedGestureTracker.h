#pragma once

#include <optional>
#include <string>

namespace tk::qel::core {

class Gesture;

// Follows the selected gesture that has a sound, and the full path of its
// stored sample. [message thread]
class ISelectedGestureTracker {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The room identifier, the gesture list, the selected index or the
        // selected gesture's soundfile changed (whether or not what the
        // getters give changed); listeners read again what they show.
        virtual void selectedSourceChanged() = 0;
    };

    virtual ~ISelectedGestureTracker() = default;
    // The gesture at the selected index while a room is open, the index is in
    // range and the gesture has a sound; otherwise null. Evaluated afresh.
    virtual Gesture* getSelectedGesture() const = 0;
    // The room identifier while getSelectedGesture() is not null, else none.
    virtual std::optional<std::string> getRoomUuid() const = 0;
    // The full path of the selected gesture's stored sample, resolved at the
    // last change; empty when getSelectedGesture() was null then.
    virtual std::string getSourcePath() const = 0;
    // Appends the listener, also one already registered (it is then called
    // once per registration).
    virtual void addListener(Listener* listener) = 0;
    // Removes every registration of the listener.
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
