#pragma once

#include "core/views/IEnableable.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"

namespace tk::qel {

// Editing in the side view allowed or refused; refusing ends a drag and
// commits it when it changed something. [message thread]
class ElevationEditableAdapter final : public core::IEnableable {
public:
    explicit ElevationEditableAdapter(ElevationComponent& view)
        : view_(view) {}

    void setEnabled(bool enabled) override { view_.setEditable(enabled); }

private:
    ElevationComponent& view_;
};

} // namespace tk::qel
