/*
 * Polls the player on each clock tick and converts its position in two steps, from the kept range
 * to the whole sound and from there to the shown window.
 */
#include "core/presenters/trim/TrimPlayheadPresenter.h"

#include <utility>

#include "core/engine/PlayerReadout.h"

namespace tk::qel::core {

TrimPlayheadPresenter::TrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                             std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                             const ITrimDraft& draft)
    : playhead_(std::move(playhead))
    , clock_(std::move(clock))
    , player_(player)
    , draft_(draft) {
    subscriptions_.add(*clock_, this);
    playhead_->setEnabled(false);
}

void TrimPlayheadPresenter::tick() {
    if (!player_.isPlaying()) {
        // Cleared so that needsTicks() turns false once the playhead is hidden.
        shownEnabled_ = false;
        playhead_->setEnabled(false);
        return;
    }
    const float trimStart = draft_.getTrimStart();
    // With a kept range of 0.2..0.6, a player position of 0.5 gives 0.2 + 0.5 * 0.4 = 0.4.
    const float absolute =
        trimStart + readPlayerPosition(player_) * (draft_.getTrimEnd() - trimStart);
    const float position = draft_.toViewRatio(absolute);
    shownEnabled_ = position >= 0.0f && position <= 1.0f;
    playhead_->setPosition(position);
    playhead_->setEnabled(shownEnabled_);
}

} // namespace tk::qel::core
