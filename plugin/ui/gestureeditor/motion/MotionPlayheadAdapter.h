#pragma once

#include "core/views/IPlayhead.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"

namespace tk::qel {

// The motion editor's playhead line, kept by its waveform renderer, at a
// position clamped to 0..1 so that it never leaves the plot. The presenter
// sets it on every clock tick, also while nothing plays, so the view repaints
// only when what it shows changes: a position change while the line is hidden
// shows nothing. [message thread]
class MotionPlayheadAdapter final : public core::IPlayhead {
public:
    explicit MotionPlayheadAdapter(MotionComponent& view)
        : view_(view) {}

    void setEnabled(bool enabled) override {
        auto& waveform = view_.getWaveform();
        if (waveform.isPlayheadVisible() == enabled)
            return;
        waveform.setPlayheadVisibility(enabled);
        view_.repaint();
    }
    void setPosition(float ratio) override {
        auto& waveform = view_.getWaveform();
        const float position = core::shownPlayheadRatio(ratio);
        if (waveform.getPlayheadPosition() == position)
            return;
        waveform.setPlayheadPosition(position);
        if (waveform.isPlayheadVisible())
            view_.repaint();
    }

private:
    MotionComponent& view_;
};

} // namespace tk::qel
