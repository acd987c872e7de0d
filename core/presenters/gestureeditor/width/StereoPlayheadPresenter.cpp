#include "core/presenters/gestureeditor/width/StereoPlayheadPresenter.h"

#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"
#include "core/engine/PlayerReadout.h"
#include "core/model/Gesture.h"
#include "core/model/Room.h"

namespace tk::qel::core {

StereoPlayheadPresenter::StereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> markers,
                                                 std::unique_ptr<IClock> clock,
                                                 ISamplePlayer& player, Gesture& gesture,
                                                 Room& room)
    : markers_(std::move(markers))
    , clock_(std::move(clock))
    , player_(player)
    , gesture_(gesture)
    , room_(room) {
    subscriptions_.add(*clock_, this);
    tick();
}

void StereoPlayheadPresenter::tick() {
    const float position = readPlayerPosition(player_);
    const std::vector<WidthNode> widthCurve = gesture_.getStereoWidthValue().get();
    const bool wanted = playheadActive(player_, position) &&
                        room_.isStereoSample(gesture_.getSoundfileValue().get()) &&
                        spreadsApart(widthCurve);
    if (!wanted) {
        markers_->setEnabled(false);
        return;
    }
    const float width = room_.getWidthValue().get();
    const float height = room_.getHeightValue().get();
    const float depth = room_.getDepthValue().get();
    const float fraction = sampleMotion(gesture_.getMotionValue().get(), position);
    const TrajectoryPoint centre = sampleTrajectory(gesture_.getTrajectoryRaster(), fraction);
    const auto [left, right] =
        toStereoRoomPosition(centre, sampleStereoWidth(widthCurve, position), width, height, depth);
    markers_->setPositions(toNormalizedPosition(left, width, height, depth),
                           toNormalizedPosition(right, width, height, depth));
    markers_->setEnabled(true);
}

} // namespace tk::qel::core
