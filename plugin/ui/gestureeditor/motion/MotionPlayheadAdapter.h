#pragma once

#include "core/views/IPlayhead.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"

namespace tk::qel {

// The motion editor's playhead line, kept by its waveform renderer; the
// position is passed on unchanged. [message thread]
class MotionPlayheadAdapter final : public core::IPlayhead {
public:
    explicit MotionPlayheadAdapter(MotionComponent& view)
        : view_(view) {}

    void setEnabled(bool enabled) override {
        view_.getWaveform().setPlayheadVisibility(enabled);
        view_.repaint();
    }
    void setPosition(float ratio) override {
        view_.getWaveform().setPlayheadPosition(ratio);
        view_.repaint();
    }

private:
    MotionComponent& view_;
};

} // namespace tk::qel
