#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/presenters/gestureeditor/trajectory/ITrajectoryWaveform.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

namespace tk::qel {

// The sound's levels along the path into the top view. [message thread]
class TrajectoryWaveformAdapter final : public core::ITrajectoryWaveform {
public:
    explicit TrajectoryWaveformAdapter(TrajectoryComponent& view)
        : view_(view) {}

    std::shared_ptr<const void> setWaveformData(std::vector<float> levels) override {
        return view_.setWaveformLevels(std::move(levels));
    }

private:
    TrajectoryComponent& view_;
};

} // namespace tk::qel
