/*
 * Places two markers at the left and right points of a stereo sound as it moves along its path.
 * place works out the whole picture without touching the markers; tick stores and shows it, and
 * needsTicks works it out again to see whether it differs. That comparison also covers edits of
 * the curves, the room or the sound while paused, to which nothing here subscribes.
 */
#include "core/presenters/gestureeditor/width/StereoPlayheadPresenter.h"

#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"
#include "core/engine/PlayerReadout.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"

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
    shown_ = place();
    if (!shown_.shown) {
        markers_->setEnabled(false);
        return;
    }
    // Positions go first, so that markers being switched on are already in place.
    markers_->setPositions(shown_.left, shown_.right);
    markers_->setEnabled(true);
}

bool StereoPlayheadPresenter::needsTicks() const {
    // While the player sounds the answer is known without working out a placement.
    return player_.isPlaying() || !(place() == shown_);
}

StereoPlayheadPresenter::Placement StereoPlayheadPresenter::place() const {
    const float position = readPlayerPosition(player_);
    // Stopped, nothing shows: the curves are not even read.
    if (!playheadActive(player_, position))
        return {};
    const std::vector<WidthNode> widthCurve = gesture_.getStereoWidthValue().get();
    if (!room_.isStereoSample(gesture_.getSoundfileValue().get()) || !spreadsApart(widthCurve))
        return {};
    const float width = room_.getWidthValue().get();
    const float height = room_.getHeightValue().get();
    const float depth = room_.getDepthValue().get();
    // Motion and width are sampled at the play position, but the path at the fraction the motion
    // gives.
    const float fraction = sampleMotion(gesture_.getMotionValue().get(), position);
    const TrajectoryPoint centre = sampleTrajectory(gesture_.getTrajectoryRaster(), fraction);
    // The channels are spread apart in room coordinates, then each point is normalised for the
    // markers.
    const auto [left, right] =
        toStereoRoomPosition(centre, sampleStereoWidth(widthCurve, position), width, height, depth);
    return {true, toNormalizedPosition(left, width, height, depth),
            toNormalizedPosition(right, width, height, depth)};
}

} // namespace tk::qel::core
