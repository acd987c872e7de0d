#pragma once

#include <memory>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/engine/ISamplePlayer.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IPlayhead.h"

namespace tk::qel::core {

// The playback marker on the path (top view, side view): on every tick of
// its own 16 ms clock it is placed at the path fraction the motion curve
// reaches at the player's position, and shown while the player sounds or is
// paused past the start. [message thread]
class PlayheadPresenter final : public IPresenter,
                                public IClock::Listener,
                                public IValue<std::vector<MotionNode>>::Listener {
public:
    // Registers with the clock and refreshes.
    PlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                      ISamplePlayer& player, IValue<std::vector<MotionNode>>& motion);

    PlayheadPresenter(const PlayheadPresenter&) = delete;
    PlayheadPresenter& operator=(const PlayheadPresenter&) = delete;

    void tick() override;
    // While the player sounds, or the playhead is not where it stands.
    bool needsTicks() const override;
    // An edit of the motion moves a paused playhead: wakes the clock.
    void valueChanged(std::vector<MotionNode> motion) override;

private:
    std::unique_ptr<IPlayhead> playhead_;
    std::unique_ptr<IClock> clock_;
    ISamplePlayer& player_;
    IValue<std::vector<MotionNode>>& motion_;
    float shownPosition_ = 0.0f;
    bool shownActive_ = false;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
