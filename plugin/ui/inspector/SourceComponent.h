#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/editor/TooltipAreaComponent.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/Label.h"
#include "uicore/waveform/Waveform.h"

namespace tk::qel::core {
class Gesture;
class IShowable;
class SourceSampleCache;
class Room;
} // namespace tk::qel::core

namespace tk::qel {

// The inspector's second panel: the imported sound's file name, its whole
// untrimmed waveform (display only) and the button that opens the trim
// overlay, enabled while the gesture has a sound. [message thread]
class SourceComponent : public juce::Component {
public:
    SourceComponent(core::Gesture& gesture, core::Room& room,
                    core::IValue<std::optional<std::string>>& roomUuid,
                    core::IShowable& trimOverlay, core::SourceSampleCache& sourceSamples);

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& titleLabel() noexcept { return title_; }
    juce::Label& fileNameLabel() noexcept { return fileName_; }
    juce::Button& trimButton() noexcept { return trimButton_; }
    uicore::Waveform& waveform() noexcept { return waveform_; }
    juce::Component& waveformArea() noexcept { return waveformArea_; }

private:
    uicore::Label title_;
    uicore::Label fileName_;
    uicore::TrimButton trimButton_;
    uicore::Waveform waveform_;
    TooltipAreaComponent waveformArea_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
