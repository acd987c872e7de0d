#pragma once

#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IColorable.h"
#include "plugin/ui/gestureeditor/PlayheadMarker.h"

namespace tk::qel {

// A view's playhead marker coloured by the gesture: the text is read as
// 32-bit hexadecimal ARGB, characters that are not hexadecimal digits
// skipped. [message thread]
class MarkerColorAdapter : public core::IColorable {
public:
    MarkerColorAdapter(juce::Component& view, PlayheadMarker& marker)
        : view_(view)
        , marker_(marker) {}

    void setColor(const std::string& color) override {
        marker_.colour =
            juce::Colour(static_cast<juce::uint32>(juce::String(color).getHexValue32()));
        view_.repaint();
    }

private:
    juce::Component& view_;
    PlayheadMarker& marker_;
};

} // namespace tk::qel
