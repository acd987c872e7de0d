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
// root as a scope and looks again after every mouse event over the root or
// its children (JUCE also sends one when a component appears under a still
// pointer), once the event's own handlers have run. A control inside a
// nested scope (an overlay with its own status line) counts as nothing here;
// a control without a tooltip shows its nearest ancestor's. The root must
// outlive the adapter. [message thread]
class TooltipSourceAdapter final : public core::ITooltipSource,
                                   private juce::MouseListener,
                                   private juce::AsyncUpdater {
public:
    explicit TooltipSourceAdapter(juce::Component& root);
    ~TooltipSourceAdapter() override;
    TooltipSourceAdapter(const TooltipSourceAdapter&) = delete;
    TooltipSourceAdapter& operator=(const TooltipSourceAdapter&) = delete;

    std::string getTooltip() const override;
    void addListener(core::ITooltipSource::Listener* listener) override;
    void removeListener(core::ITooltipSource::Listener* listener) override;

    // One look, as a mouse event makes it.
    void poll();

private:
    void mouseEnter(const juce::MouseEvent&) override { triggerAsyncUpdate(); }
    void mouseExit(const juce::MouseEvent&) override { triggerAsyncUpdate(); }
    void mouseMove(const juce::MouseEvent&) override { triggerAsyncUpdate(); }
    void mouseDown(const juce::MouseEvent&) override { triggerAsyncUpdate(); }
    void mouseDrag(const juce::MouseEvent&) override { triggerAsyncUpdate(); }
    void mouseUp(const juce::MouseEvent&) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override { poll(); }
    juce::String tooltipUnderMouse() const;

    juce::Component& root_;
    std::string tooltip_;
    AdapterListeners<core::ITooltipSource::Listener> listeners_;
};

} // namespace tk::qel
