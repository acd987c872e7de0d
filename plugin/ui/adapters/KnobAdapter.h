#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/Subscriptions.h"
#include "core/views/IKnob.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// A rotary knob of the widget kit (any tk::uicore::RotarySlider, a
// juce::Slider) as a presenter's knob. setValue reports nothing; the user's
// changes go out one by one, and the end of a drag once. JUCE 7 wraps a
// double-click reset and a wheel step in a drag start and end, so those end
// with dragEnded too. The knob must outlive the adapter. [message thread]
class KnobAdapter final : public core::IKnob, private juce::Slider::Listener {
public:
    explicit KnobAdapter(juce::Slider& knob);
    KnobAdapter(const KnobAdapter&) = delete;
    KnobAdapter& operator=(const KnobAdapter&) = delete;

    void setValue(float value) override;
    void addListener(core::IKnob::Listener* listener) override;
    void removeListener(core::IKnob::Listener* listener) override;

private:
    void sliderValueChanged(juce::Slider*) override;
    void sliderDragEnded(juce::Slider*) override;

    juce::Slider& knob_;
    AdapterListeners<core::IKnob::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
