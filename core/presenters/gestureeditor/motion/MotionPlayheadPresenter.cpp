/*
 * Polls the player on each clock tick, copies its position and active state to an owned playhead
 * and remembers both, so that needsTicks can tell whether another tick would change anything.
 */
#include "core/presenters/gestureeditor/motion/MotionPlayheadPresenter.h"

#include <utility>

#include "core/engine/PlayerReadout.h"

namespace tk::qel::core {

MotionPlayheadPresenter::MotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                 std::unique_ptr<IClock> clock,
                                                 ISamplePlayer& player)
    : playhead_(std::move(playhead))
    , clock_(std::move(clock))
    , player_(player) {
    subscriptions_.add(*clock_, this);
    tick();
}

void MotionPlayheadPresenter::tick() {
    shownPosition_ = readPlayerPosition(player_);
    // Judged from the position just stored, so the marker's place and its state rest on the same
    // reading.
    shownActive_ = playheadActive(player_, shownPosition_);
    playhead_->setPosition(shownPosition_);
    playhead_->setEnabled(shownActive_);
}

bool MotionPlayheadPresenter::needsTicks() const {
    const float position = readPlayerPosition(player_);
    // A player that has stopped may still differ from what was last shown, so ticks stay needed
    // until one has brought the playhead up to date.
    return player_.isPlaying() || position != shownPosition_ ||
           playheadActive(player_, position) != shownActive_;
}

} // namespace tk::qel::core
