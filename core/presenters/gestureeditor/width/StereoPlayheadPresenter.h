#pragma once

#include <memory>

#include "core/curves/TrajectoryPoint.h"
#include "core/engine/ISamplePlayer.h"
#include "core/platform/IClock.h"
#include "core/presenters/gestureeditor/width/IStereoPlayhead.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class Gesture;
class Room;

// The two channel markers of a stereo gesture in the top view: on every tick
// of its own 16 ms clock, while the player sounds or is paused past the
// start, and the room holds the gesture's sound as a stereo sample whose
// width curve spreads the channels, the markers are placed where the two
// channels are at that moment (clamped into the room) and shown; otherwise
// they are hidden. [message thread]
class StereoPlayheadPresenter final : public IPresenter, public IClock::Listener {
public:
    // Registers with the clock and refreshes.
    StereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> markers, std::unique_ptr<IClock> clock,
                            ISamplePlayer& player, Gesture& gesture, Room& room);

    StereoPlayheadPresenter(const StereoPlayheadPresenter&) = delete;
    StereoPlayheadPresenter& operator=(const StereoPlayheadPresenter&) = delete;

    void tick() override;
    // While the player sounds, or the markers are not where they belong
    // (an edit while paused moves them).
    bool needsTicks() const override;

private:
    // Where the markers belong now; hidden ones carry no positions.
    struct Placement {
        bool shown = false;
        TrajectoryPoint left;
        TrajectoryPoint right;
        bool operator==(const Placement&) const = default;
    };
    Placement place() const;

    std::unique_ptr<IStereoPlayhead> markers_;
    std::unique_ptr<IClock> clock_;
    ISamplePlayer& player_;
    Gesture& gesture_;
    Room& room_;
    Placement shown_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
