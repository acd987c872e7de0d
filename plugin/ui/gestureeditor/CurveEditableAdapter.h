#pragma once

#include "core/views/IEnableable.h"
#include "plugin/ui/gestureeditor/CurvePointsComponent.h"

namespace tk::qel {

// Editing of a curve editor allowed or refused; refusing during a drag ends
// it and reports the points. The motion and stereo-width editable adapters
// are this one. [message thread]
class CurveEditableAdapter : public core::IEnableable {
public:
    explicit CurveEditableAdapter(CurvePointsComponent& view)
        : view_(view) {}

    void setEnabled(bool enabled) override { view_.setEditable(enabled); }

private:
    CurvePointsComponent& view_;
};

} // namespace tk::qel
