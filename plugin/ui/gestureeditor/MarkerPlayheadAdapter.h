#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/views/IPlayhead.h"
#include "plugin/ui/gestureeditor/PlayheadMarker.h"

namespace tk::qel {

// A view's playhead marker as a presenter's playhead: shows or hides it and
// stores its position clamped to 0..1, repainting the view when what it shows
// changes. The presenters set the marker on every clock tick, also while
// nothing plays, so an unconditional repaint would redraw the whole view 60
// times a second. The views' named playhead adapters are this one over their
// own marker. [message thread]
class MarkerPlayheadAdapter : public core::IPlayhead {
public:
    MarkerPlayheadAdapter(juce::Component& view, PlayheadMarker& marker)
        : view_(view)
        , marker_(marker) {}

    void setEnabled(bool enabled) override {
        if (marker_.visible == enabled)
            return;
        marker_.visible = enabled;
        view_.repaint();
    }
    void setPosition(float ratio) override {
        const float position = core::shownPlayheadRatio(ratio);
        if (marker_.position == position)
            return;
        marker_.position = position;
        if (marker_.visible)
            view_.repaint();
    }

private:
    juce::Component& view_;
    PlayheadMarker& marker_;
};

} // namespace tk::qel
