#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/ITooltipSource.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// The name of the boolean component property that marks the root of a
// status-line scope.
extern const juce::Identifier kStatusLineScope;

// The tooltip under the mouse within one scope, for a status line: marks the
// root as a scope and polls every 100 ms. A control inside a nested scope
// (an overlay with its own status line) counts as nothing here; a control
// without a tooltip shows its nearest ancestor's. The root must outlive the
// adapter. [message thread]
class TooltipSourceAdapter final : public core::ITooltipSource, private juce::Timer {
public:
    static constexpr int kPollIntervalMs = 100;

    explicit TooltipSourceAdapter(juce::Component& root);
    ~TooltipSourceAdapter() override;
    TooltipSourceAdapter(const TooltipSourceAdapter&) = delete;
    TooltipSourceAdapter& operator=(const TooltipSourceAdapter&) = delete;

    std::string getTooltip() const override;
    void addListener(core::ITooltipSource::Listener* listener) override;
    void removeListener(core::ITooltipSource::Listener* listener) override;

    // One poll, as the timer makes it.
    void poll();

private:
    void timerCallback() override;
    juce::String tooltipUnderMouse() const;

    juce::Component& root_;
    std::string tooltip_;
    AdapterListeners<core::ITooltipSource::Listener> listeners_;
};

} // namespace tk::qel
