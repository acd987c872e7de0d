#pragma once

#include <vector>

#include "core/views/IKnob.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeKnobState {
    std::vector<float> values; // every setValue, in order
    FakeListeners<core::IKnob::Listener> listeners;
    bool destroyed = false;

    // The user turns the knob (one step of a drag).
    void turnTo(float value) {
        listeners.notify([value](auto& listener) { listener.valueChanged(value); });
    }
    // The user lets go of the knob.
    void endDrag() {
        listeners.notify([](auto& listener) { listener.dragEnded(); });
    }
};

// setValue records and reports nothing.
class FakeKnob : public core::IKnob, public FakeView<FakeKnobState> {
public:
    void setValue(float value) override { s().values.push_back(value); }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
