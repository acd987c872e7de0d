#pragma once

#include <memory>

#include "core/engine/ISamplePlayer.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IPlayhead.h"

namespace tk::qel::core {

// The playback marker on a curve editor's time axis (motion, stereo width):
// on every tick of its own 16 ms clock it is placed at the player's position
// and shown while the player sounds or is paused past the start. Message
// thread.
class MotionPlayheadPresenter final : public IPresenter, public IClock::Listener {
public:
    // Registers with the clock and ticks once.
    MotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                            ISamplePlayer& player);

    MotionPlayheadPresenter(const MotionPlayheadPresenter&) = delete;
    MotionPlayheadPresenter& operator=(const MotionPlayheadPresenter&) = delete;

    void tick() override;
    // While the player sounds, or the playhead is not where it stands.
    bool needsTicks() const override;

private:
    std::unique_ptr<IPlayhead> playhead_;
    std::unique_ptr<IClock> clock_;
    ISamplePlayer& player_;
    float shownPosition_ = 0.0f;
    bool shownActive_ = false;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
