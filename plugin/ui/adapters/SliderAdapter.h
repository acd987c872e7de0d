#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/Subscriptions.h"
#include "core/views/ISlider.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// A juce::Slider as a presenter's slider. Unlike the other adapters it
// echoes: setValue reports the new value (after the slider has limited it)
// to every listener before it returns, unless the value did not change. The
// slider must outlive the adapter. [message thread]
class SliderAdapter final : public core::ISlider, private juce::Slider::Listener {
public:
    explicit SliderAdapter(juce::Slider& slider);
    SliderAdapter(const SliderAdapter&) = delete;
    SliderAdapter& operator=(const SliderAdapter&) = delete;

    float getValue() const override;
    void setValue(float value) override;
    void addListener(core::ISlider::Listener* listener) override;
    void removeListener(core::ISlider::Listener* listener) override;

private:
    void sliderValueChanged(juce::Slider*) override;

    juce::Slider& slider_;
    AdapterListeners<core::ISlider::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
