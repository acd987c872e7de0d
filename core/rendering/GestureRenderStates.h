#pragma once

#include <map>

#include "core/rendering/RenderState.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

class Gesture;

// The render state of every gesture that has one other than Idle. Gestures
// are identities only: the table never dereferences them. Message thread.
class GestureRenderStates {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Some gesture's state changed; read the table again.
        virtual void renderStatesChanged() = 0;
    };

    // A null gesture and an unchanged state are ignored. Idle removes the
    // gesture's entry, any other state stores it; then every listener hears
    // renderStatesChanged() (in no defined order).
    void set(const Gesture* gesture, RenderState state);
    // Idle for a gesture without an entry.
    RenderState get(const Gesture* gesture) const;

    // Null and an already registered listener are ignored.
    void addListener(Listener* listener);
    // An unregistered listener is ignored. A listener removed while the table
    // notifies is not called afterwards in that pass.
    void removeListener(Listener* listener);

private:
    std::map<const Gesture*, RenderState> states_;
    ListenerSet<Listener> listeners_;
};

} // namespace tk::qel::core
