#pragma once

#include <vector>

#include "core/views/ISlider.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeSliderState {
    float value = 0.0f;
    std::vector<float> setValueCalls; // every setValue, in order
    FakeListeners<core::ISlider::Listener> listeners;
    bool destroyed = false;

    // Stores a changed value and reports it to every listener before
    // returning; an equal value reports nothing.
    void change(float newValue) {
        if (newValue == value)
            return;
        value = newValue;
        listeners.notify([newValue](auto& listener) { listener.valueChanged(newValue); });
    }

    // The user moves the slider.
    void moveTo(float newValue) { change(newValue); }
};

// setValue reports a change at once, to every listener, the caller included.
class FakeSlider : public core::ISlider, public FakeView<FakeSliderState> {
public:
    float getValue() const override { return s().value; }
    void setValue(float value) override {
        s().setValueCalls.push_back(value);
        s().change(value);
    }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
