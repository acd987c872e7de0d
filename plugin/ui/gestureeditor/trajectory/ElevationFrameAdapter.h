#pragma once

#include "core/presenters/gestureeditor/trajectory/IElevationFrame.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"

namespace tk::qel {

// The room's height (metres) into the side view. [message thread]
class ElevationFrameAdapter final : public core::IElevationFrame {
public:
    explicit ElevationFrameAdapter(ElevationComponent& view)
        : view_(view) {}

    void setRoomHeight(float height) override { view_.setRoomHeight(height); }

private:
    ElevationComponent& view_;
};

} // namespace tk::qel
