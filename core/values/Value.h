#pragma once

#include <utility>

#include "core/values/IValue.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

// The model's implementation of IValue (see there for the contract). Equality
// is T's operator==, so every value type that has one works unchanged.
//
// Notification: a pass walks one copy of the listener list taken when the pass
// starts, and before each call checks that the listener is still registered.
// So a listener that removes another (or itself) during the pass is never
// called afterwards, one added during the pass first hears the next change,
// and the list may grow or shrink without invalidating the walk. Each call
// receives the value stored at the moment of that call.
template <typename T>
class Value final : public IValue<T> {
public:
    using Listener = typename IValue<T>::Listener;

    explicit Value(T initial)
        : value_(std::move(initial)) {}

    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    void set(T value) override {
        if (value == value_)
            return;
        value_ = std::move(value);
        if (notifying_)
            return;
        const NotifyingScope scope(notifying_);
        listeners_.notify([this](Listener& listener) { listener.valueChanged(value_); });
    }

    T get() const override { return value_; }

    void addListener(Listener* listener) override { listeners_.add(listener); }

    void removeListener(Listener* listener) override { listeners_.remove(listener); }

private:
    // Clears the flag however the pass ends, so a listener that throws does
    // not silence the value for good.
    class NotifyingScope {
    public:
        explicit NotifyingScope(bool& flag)
            : flag_(flag) {
            flag_ = true;
        }
        ~NotifyingScope() { flag_ = false; }
        NotifyingScope(const NotifyingScope&) = delete;
        NotifyingScope& operator=(const NotifyingScope&) = delete;

    private:
        bool& flag_;
    };

    T value_;
    ListenerList<Listener> listeners_;
    bool notifying_ = false;
};

} // namespace tk::qel::core
