#pragma once

#include "plugin/ui/gestureeditor/CurveWaveformAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthComponent.h"

namespace tk::qel {

// The dry sound behind the stereo-width curve. [message thread]
class StereoWidthWaveformAdapter final : public CurveWaveformAdapter {
public:
    explicit StereoWidthWaveformAdapter(StereoWidthComponent& view)
        : CurveWaveformAdapter(view) {}
};

} // namespace tk::qel
