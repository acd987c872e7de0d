/*
 * Sends clicks to the player and reads the button's state back from it, so that the player alone
 * decides what shows.
 */
#include "core/presenters/gestureeditor/transport/PlayButtonPresenter.h"

#include <utility>

namespace tk::qel::core {

PlayButtonPresenter::PlayButtonPresenter(std::unique_ptr<IButton> button,
                                         std::unique_ptr<IClock> clock, ISamplePlayer& player)
    : button_(std::move(button))
    , clock_(std::move(clock))
    , player_(player) {
    subscriptions_.add(*button_, this);
    subscriptions_.add(*clock_, this);
    tick();
}

void PlayButtonPresenter::clicked() {
    player_.toggle();
    clock_->wake();
}

void PlayButtonPresenter::tick() {
    // Stored as well as shown, so that needsTicks compares the player with the very value the
    // button got.
    shown_ = player_.isPlaying();
    button_->setToggleState(shown_);
}

bool PlayButtonPresenter::needsTicks() const {
    return player_.isPlaying() != shown_;
}

} // namespace tk::qel::core
