#pragma once

#include "plugin/ui/gestureeditor/CurveWaveformAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"

namespace tk::qel {

// The dry sound behind the motion curve. [message thread]
class MotionWaveformAdapter final : public CurveWaveformAdapter {
public:
    explicit MotionWaveformAdapter(MotionComponent& view)
        : CurveWaveformAdapter(view) {}
};

} // namespace tk::qel
