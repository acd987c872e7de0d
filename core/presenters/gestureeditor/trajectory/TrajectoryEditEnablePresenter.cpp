/*
 * Locks an editor while the player sounds: each tick stores the negated playing state and pushes
 * it to the view, and needsTicks compares the player with what was stored.
 */
#include "core/presenters/gestureeditor/trajectory/TrajectoryEditEnablePresenter.h"

#include <utility>

namespace tk::qel::core {

TrajectoryEditEnablePresenter::TrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                                             std::unique_ptr<IClock> clock,
                                                             ISamplePlayer& player)
    : view_(std::move(view))
    , clock_(std::move(clock))
    , player_(player) {
    subscriptions_.add(*clock_, this);
    tick();
}

void TrajectoryEditEnablePresenter::tick() {
    shownEnabled_ = !player_.isPlaying();
    view_->setEnabled(shownEnabled_);
}

bool TrajectoryEditEnablePresenter::needsTicks() const {
    // Equal means out of step, because enabled is the negation of playing: playing true with
    // shownEnabled_ true still needs a tick.
    return player_.isPlaying() == shownEnabled_;
}

} // namespace tk::qel::core
