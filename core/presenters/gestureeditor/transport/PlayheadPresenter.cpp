/*
 * Maps the player's position through the motion curve to a place on the path. tick records the
 * position and active state it showed, and needsTicks compares them with the player's; an edit of
 * the motion, which that comparison cannot see, wakes the clock instead.
 */
#include "core/presenters/gestureeditor/transport/PlayheadPresenter.h"

#include <utility>

#include "core/curves/Curves.h"
#include "core/engine/PlayerReadout.h"

namespace tk::qel::core {

PlayheadPresenter::PlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                     std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                     IValue<std::vector<MotionNode>>& motion)
    : playhead_(std::move(playhead))
    , clock_(std::move(clock))
    , player_(player)
    , motion_(motion) {
    subscriptions_.add(*clock_, this);
    subscriptions_.add(motion_, this);
    tick();
}

void PlayheadPresenter::tick() {
    shownPosition_ = readPlayerPosition(player_);
    shownActive_ = playheadActive(player_, shownPosition_);
    // The position kept for comparison is the player's own, before the motion curve turns it into
    // a path fraction.
    playhead_->setPosition(sampleMotion(motion_.get(), shownPosition_));
    playhead_->setEnabled(shownActive_);
}

bool PlayheadPresenter::needsTicks() const {
    const float position = readPlayerPosition(player_);
    return player_.isPlaying() || position != shownPosition_ ||
           playheadActive(player_, position) != shownActive_;
}

void PlayheadPresenter::valueChanged(std::vector<MotionNode>) {
    clock_->wake();
}

} // namespace tk::qel::core
