#pragma once

#include <map>
#include <string>

#include "core/rendering/RenderState.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

class Gesture;

// The render state of every gesture that has one other than Idle, and the
// fault of every gesture whose last render failed or could not be stored.
// Gestures are identities only: the table never dereferences them. Message
// thread.
class GestureRenderStates {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Some gesture's state or fault changed; read the table again.
        virtual void renderStatesChanged() = 0;
    };

    // A null gesture and an unchanged state are ignored. Idle removes the
    // gesture's entry, any other state stores it; then every listener hears
    // renderStatesChanged() (in no defined order).
    void set(const Gesture* gesture, RenderState state);
    // Idle for a gesture without an entry.
    RenderState get(const Gesture* gesture) const;

    // A null gesture and an unchanged text are ignored. The empty text
    // clears the gesture's fault; then every listener hears
    // renderStatesChanged(). The text is a sentence for the user saying what
    // failed and why.
    void setFault(const Gesture* gesture, const std::string& fault);
    // Empty for a gesture without a fault.
    std::string getFault(const Gesture* gesture) const;
    // Whether any gesture has a fault.
    bool hasFaults() const { return !faults_.empty(); }

    // Null and an already registered listener are ignored.
    void addListener(Listener* listener);
    // An unregistered listener is ignored. A listener removed while the table
    // notifies is not called afterwards in that pass.
    void removeListener(Listener* listener);

private:
    void notify();

    std::map<const Gesture*, RenderState> states_;
    std::map<const Gesture*, std::string> faults_;
    ListenerSet<Listener> listeners_;
};

} // namespace tk::qel::core
