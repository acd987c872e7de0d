#pragma once

#include "core/presenters/gestureeditor/trajectory/ITrajectoryFrame.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {

// The room's footprint (metres) into the top view. [message thread]
class TrajectoryFrameAdapter final : public core::ITrajectoryFrame {
public:
    explicit TrajectoryFrameAdapter(TrajectoryComponent& view)
        : view_(view) {}

    void setRoomFootprint(float width, float depth) override {
        view_.setRoomFootprint(width, depth);
    }

private:
    TrajectoryComponent& view_;
};

} // namespace tk::qel
