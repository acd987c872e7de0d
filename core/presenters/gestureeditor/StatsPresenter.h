#pragma once

#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/TrajectoryRaster.h"
#include "core/presenters/gestureeditor/IStatsDisplay.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Fills the statistics panel for a gesture: path length, ascent and descent,
// average and peak speed, and the centroid on the floor, recomputed whenever
// the trajectory, the motion, the sound's duration or the room's size
// changes. Texts in metres with one decimal: "12.3 m", "1.5 m / 0.4 m",
// "2.0 / 3.5 m/s", "1.2 m left, 0.0 m back". [message thread]
class StatsPresenter final : public IPresenter,
                             public IValue<std::vector<TrajectoryNode>>::Listener,
                             public IValue<std::vector<MotionNode>>::Listener,
                             public IValue<float>::Listener {
public:
    // `raster` is the gesture's own, which the gesture rebuilds before any
    // other trajectory listener hears a change. Registers with the
    // trajectory, motion, duration, width, height and depth, in that order,
    // and updates.
    StatsPresenter(IStatsDisplay& display, const TrajectoryRaster& raster,
                   IValue<std::vector<TrajectoryNode>>& trajectory,
                   IValue<std::vector<MotionNode>>& motion, IValue<float>& duration,
                   IValue<float>& width, IValue<float>& height, IValue<float>& depth);

    StatsPresenter(const StatsPresenter&) = delete;
    StatsPresenter& operator=(const StatsPresenter&) = delete;

    void valueChanged(std::vector<TrajectoryNode> nodes) override;
    void valueChanged(std::vector<MotionNode> nodes) override;
    void valueChanged(float value) override;

private:
    void update();

    IStatsDisplay& display_;
    const TrajectoryRaster& raster_;
    IValue<std::vector<TrajectoryNode>>& trajectory_;
    IValue<std::vector<MotionNode>>& motion_;
    IValue<float>& duration_;
    IValue<float>& width_;
    IValue<float>& height_;
    IValue<float>& depth_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
