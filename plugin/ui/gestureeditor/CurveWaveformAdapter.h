#pragma once

#include <vector>

#include "core/presenters/gestureeditor/motion/IMotionWaveform.h"
#include "plugin/ui/gestureeditor/CurvePointsComponent.h"

namespace tk::qel {

// The dry sound behind a curve editor, one or two channels (empty clears).
// The motion and stereo-width waveform adapters are this one.
// [message thread]
class CurveWaveformAdapter : public core::IMotionWaveform {
public:
    explicit CurveWaveformAdapter(CurvePointsComponent& view)
        : view_(view) {}

    void setWaveformData(const std::vector<std::vector<float>>& channels) override {
        view_.setWaveformData(channels);
    }

private:
    CurvePointsComponent& view_;
};

} // namespace tk::qel
