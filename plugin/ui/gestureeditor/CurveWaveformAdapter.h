#pragma once

#include <memory>
#include <utility>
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

    void setWaveformData(std::shared_ptr<const Channels> channels) override {
        view_.setWaveformData(std::move(channels));
    }

private:
    CurvePointsComponent& view_;
};

} // namespace tk::qel
