#pragma once

#include "core/presenters/gestureeditor/width/IStereoPlayhead.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {

// The two channel dots of a spread stereo sound in the top view; only x and
// z of each point are shown. [message thread]
class StereoPlayheadAdapter final : public core::IStereoPlayhead {
public:
    explicit StereoPlayheadAdapter(TrajectoryComponent& view)
        : view_(view) {}

    void setEnabled(bool enabled) override { view_.setStereoPlayheadEnabled(enabled); }
    void setPositions(const core::TrajectoryPoint& left,
                      const core::TrajectoryPoint& right) override {
        view_.setStereoPlayheadPositions({left.x, left.z}, {right.x, right.z});
    }

private:
    TrajectoryComponent& view_;
};

} // namespace tk::qel
