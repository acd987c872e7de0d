#pragma once

#include "plugin/ui/gestureeditor/CurveEditableAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthComponent.h"

namespace tk::qel {

// Editing of the stereo-width curve allowed or refused. [message thread]
class StereoWidthEditableAdapter final : public CurveEditableAdapter {
public:
    explicit StereoWidthEditableAdapter(StereoWidthComponent& view)
        : CurveEditableAdapter(view) {}
};

} // namespace tk::qel
