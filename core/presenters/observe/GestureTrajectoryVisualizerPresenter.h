#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/engine/IClipLevelMeter.h"
#include "core/platform/IClock.h"
#include "core/presenters/observe/ITrajectoryVisualizer.h"
#include "core/scene/VisualizedGesture.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class Gesture;
class IModelFactory;
class IKeyedSamplePlayers;
class Room;

// Feeds the observe view the gestures that sound: on every tick of its own
// 16 ms clock it polls the player of each gesture's key and describes every
// sounding gesture, in the room's order, with its path and position in
// metres, its name and display colour, its level and, for a stereo sound
// whose width curve spreads the channels, the two channels' positions and
// levels. The list reaches the view only when it differs from the last one
// handed over: every tick while anything sounds, once (empty) when the last
// gesture stops, and never while the room stays silent.
//
// Levels come from the dry clip around the play position, raised by the
// gesture's gain; a level rises at once and falls by at most 1/30 per tick
// (from full to nothing in about half a second); a gesture that starts
// sounding again starts from its fresh level. [message thread]
class GestureTrajectoryVisualizerPresenter final : public IPresenter, public IClock::Listener {
public:
    // Makes the level meter through the factory, registers with the clock and
    // refreshes.
    GestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> view,
                                         std::unique_ptr<IClock> clock, Room& room,
                                         IKeyedSamplePlayers& players,
                                         const IModelFactory& factory);

    GestureTrajectoryVisualizerPresenter(const GestureTrajectoryVisualizerPresenter&) = delete;
    GestureTrajectoryVisualizerPresenter&
    operator=(const GestureTrajectoryVisualizerPresenter&) = delete;

    void tick() override;
    // While a gesture sounds or the view still shows one.
    bool needsTicks() const override;

private:
    // Left (or mono) and right level, 0..1.
    using Levels = std::pair<float, float>;

    std::vector<VisualizedGesture> collect(std::map<int, Levels>& levels) const;
    Levels sourceLevels(const Gesture& gesture, int key, float position) const;

    std::unique_ptr<ITrajectoryVisualizer> view_;
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<IClipLevelMeter> meter_;
    Room& room_;
    IKeyedSamplePlayers& players_;
    std::vector<VisualizedGesture> lastList_;
    // By key: the levels of exactly the gestures that sounded at the last
    // tick.
    std::map<int, Levels> heldLevels_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
