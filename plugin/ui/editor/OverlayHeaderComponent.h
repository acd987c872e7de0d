#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/Subscriptions.h"
#include "core/views/ITooltipSource.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/Label.h"

namespace tk::qel {

// The title strip of an overlay: its title, a status line showing the
// tooltip under the mouse within the overlay, and a close button.
// [message thread]
class OverlayHeaderComponent : public juce::Component {
public:
    OverlayHeaderComponent(std::unique_ptr<core::ITooltipSource> source, const juce::String& title,
                           const juce::String& closeTooltip);
    ~OverlayHeaderComponent() override;

    // Called by the close button; the owning overlay sets it.
    std::function<void()> onClose;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& titleLabel() noexcept { return title_; }
    juce::Label& statusLabel() noexcept { return status_; }
    juce::Button& closeButton() noexcept { return close_; }

private:
    uicore::Label title_;
    uicore::Label status_;
    uicore::CloseButton close_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
