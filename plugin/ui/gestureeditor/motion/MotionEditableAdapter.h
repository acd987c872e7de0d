#pragma once

#include "plugin/ui/gestureeditor/CurveEditableAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"

namespace tk::qel {

// Editing of the motion curve allowed or refused. [message thread]
class MotionEditableAdapter final : public CurveEditableAdapter {
public:
    explicit MotionEditableAdapter(MotionComponent& view)
        : CurveEditableAdapter(view) {}
};

} // namespace tk::qel
