#pragma once

#include <algorithm>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IPlayhead.h"
#include "plugin/ui/gestureeditor/PlayheadMarker.h"

namespace tk::qel {

// A view's playhead marker as a presenter's playhead: shows or hides it and
// stores its position clamped to 0..1, repainting the view each time. The
// views' named playhead adapters are this one over their own marker.
// [message thread]
class MarkerPlayheadAdapter : public core::IPlayhead {
public:
    MarkerPlayheadAdapter(juce::Component& view, PlayheadMarker& marker)
        : view_(view)
        , marker_(marker) {}

    void setEnabled(bool enabled) override {
        marker_.visible = enabled;
        view_.repaint();
    }
    void setPosition(float ratio) override {
        marker_.position = std::clamp(ratio, 0.0f, 1.0f);
        view_.repaint();
    }

private:
    juce::Component& view_;
    PlayheadMarker& marker_;
};

} // namespace tk::qel
