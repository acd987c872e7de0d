#pragma once

namespace tk::qel::core {

// An observable value of type T: the model property behind a view, a
// synchronizer or another model object. [message thread]
//
// Contract shared by every implementation:
// - set stores the value and notifies only on a real change (the value type's
//   own ==: a float NaN always counts as a change, -0 never does over +0);
// - listeners are called synchronously, in registration order, once each;
// - a set made from inside a notification of the same value only stores: no
//   second pass starts, and the listeners still to come in the running pass
//   receive the newer value;
// - the value never owns its listeners; a listener removes itself before it
//   is destroyed.
template <typename T>
class IValue {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Receives its own copy of the new value.
        virtual void valueChanged(T value) = 0;
    };

    virtual ~IValue() = default;
    virtual void set(T value) = 0;
    virtual T get() const = 0;
    // Null and an already registered listener are ignored; adding calls nobody.
    virtual void addListener(Listener* listener) = 0;
    // Removing an absent listener does nothing.
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
