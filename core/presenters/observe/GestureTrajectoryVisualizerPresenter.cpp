/*
 * Turns the room's gestures and their players' states into a list of records for the 3D view. Each
 * tick() has collect() build a fresh list, with sourceLevels() working out each record's levels
 * from the clip and from the levels held since the previous tick. Two pieces of state carry over
 * between ticks: heldLevels_, which makes levels fall gradually, and lastList_, which decides
 * whether the view hears anything. needsTicks() reads lastList_ too, so that the list can still be
 * emptied after the last sound.
 */
#include "core/presenters/observe/GestureTrajectoryVisualizerPresenter.h"

#include <algorithm>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"
#include "core/engine/EngineConstants.h"
#include "core/engine/IKeyedSamplePlayers.h"
#include "core/engine/ISamplePlayer.h"
#include "core/engine/PlayerReadout.h"
#include "core/factory/IModelFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {
namespace {

// The largest fall of a shown level per tick.
constexpr float kLevelFallPerTick = 1.0f / 30.0f;

} // namespace

GestureTrajectoryVisualizerPresenter::GestureTrajectoryVisualizerPresenter(
    std::unique_ptr<ITrajectoryVisualizer> view, std::unique_ptr<IClock> clock, Room& room,
    IKeyedSamplePlayers& players, const IModelFactory& factory)
    : view_(std::move(view))
    , clock_(std::move(clock))
    , meter_(factory.createClipLevelMeter())
    , room_(room)
    , players_(players) {
    subscriptions_.add(*clock_, this);
    tick();
}

void GestureTrajectoryVisualizerPresenter::tick() {
    // The new levels gather in a separate map because collect() still reads the old ones from
    // heldLevels_. Replacing the whole map afterwards also drops the keys that have stopped.
    std::map<int, Levels> levels;
    std::vector<VisualizedGesture> list = collect(levels);
    heldLevels_ = std::move(levels);
    // Comes after heldLevels_ is replaced, so the held levels stay current even when the view is
    // not called. At construction lastList_ is empty, so a silent room sends nothing.
    if (list == lastList_)
        return;
    lastList_ = std::move(list);
    view_->setGestures(lastList_);
}

bool GestureTrajectoryVisualizerPresenter::needsTicks() const {
    // The view still shows something, so at least one more tick is needed to send the empty list,
    // even if each player has stopped by now.
    if (!lastList_.empty())
        return true;
    for (const auto& gesture : room_.getGestures()) {
        const int key = gesture->getKeyValue().get();
        // The range test must come first, so that playerForKey() is not called with a key outside
        // the keyboard.
        if (key >= kLowestKey && key <= kHighestKey && players_.playerForKey(key).isPlaying())
            return true;
    }
    return false;
}

std::vector<VisualizedGesture>
GestureTrajectoryVisualizerPresenter::collect(std::map<int, Levels>& levels) const {
    const float width = room_.getWidthValue().get();
    const float height = room_.getHeightValue().get();
    const float depth = room_.getDepthValue().get();
    std::vector<VisualizedGesture> list;
    for (const auto& gesture : room_.getGestures()) {
        const int key = gesture->getKeyValue().get();
        // The model does not check keys; a key without a player never sounds.
        if (key < kLowestKey || key > kHighestKey)
            continue;
        const ISamplePlayer& player = players_.playerForKey(key);
        if (!player.isPlaying())
            continue;
        // Read once per gesture, so that the path point, the levels and the stereo width all
        // belong to the same moment of the sound.
        const float position = readPlayerPosition(player);
        // The motion curve turns the play position into a fraction of the path. Only the path
        // lookup uses this fraction; the levels and the width curve are sampled at the play
        // position itself.
        const float fraction = sampleMotion(gesture->getMotionValue().get(), position);
        const TrajectoryPoint centre = sampleTrajectory(gesture->getTrajectoryRaster(), fraction);
        const Levels level = sourceLevels(*gesture, key, position);
        // Gestures that share a key share one entry, and the last one in the room's order is kept
        // for the next tick.
        levels[key] = level;

        VisualizedGesture record;
        record.path = makeTrajectoryLine(gesture->getTrajectoryRaster(), width, height, depth);
        record.position = toRoomPosition(centre, width, height, depth);
        // For a clip with one measured channel the second level starts at 0, so the louder of the
        // two is the mono level.
        record.level = std::max(level.first, level.second);
        record.name = gesture->getNameValue().get();
        record.colour = gestureDisplayColor(gesture->getColorValue().get(), key);
        const std::vector<WidthNode> widthCurve = gesture->getStereoWidthValue().get();
        // Both conditions are needed: a stereo sound whose curve never spreads the channels is
        // shown as a single source, with record.stereo left unset.
        if (room_.isStereoSample(gesture->getSoundfileValue().get()) && spreadsApart(widthCurve)) {
            const auto [left, right] = toStereoRoomPosition(
                centre, sampleStereoWidth(widthCurve, position), width, height, depth);
            record.stereo = VisualizedStereo{left, right, level.first, level.second};
        }
        list.push_back(std::move(record));
    }
    return list;
}

GestureTrajectoryVisualizerPresenter::Levels
GestureTrajectoryVisualizerPresenter::sourceLevels(const Gesture& gesture, int key,
                                                   float position) const {
    Levels fresh{0.0f, 0.0f};
    // Without a cached clip the fresh levels stay 0, and a level held from the last tick falls
    // step by step.
    if (const auto& clip = gesture.getAudioCache()) {
        const std::vector<float> measured =
            meter_->displayLevels(*clip, position, gesture.getMixer().getGainValue().get());
        if (!measured.empty())
            fresh.first = measured[0];
        if (measured.size() > 1)
            fresh.second = measured[1];
    }
    const auto held = heldLevels_.find(key);
    // The key was not sounding at the last tick, so there is nothing to fall from.
    if (held == heldLevels_.end())
        return fresh;
    // Each channel falls on its own, with the fresh level as its floor: held 0.5 and fresh 0.2
    // give about 0.467, while fresh 0.9 gives 0.9 at once.
    return {std::max(fresh.first, held->second.first - kLevelFallPerTick),
            std::max(fresh.second, held->second.second - kLevelFallPerTick)};
}

} // namespace tk::qel::core
