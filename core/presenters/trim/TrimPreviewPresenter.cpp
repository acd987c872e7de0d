/*
 * Drives a preview player from one button, with tick() as the place where a waiting play starts
 * and where the button's state is set. Clicks and draft changes only wake the clock for it; hiding
 * the overlay cancels a waiting play and stops the player.
 */
#include "core/presenters/trim/TrimPreviewPresenter.h"

#include <utility>

namespace tk::qel::core {

TrimPreviewPresenter::TrimPreviewPresenter(std::unique_ptr<IButton> button,
                                           std::unique_ptr<IClock> clock,
                                           std::unique_ptr<IValue<bool>> overlayVisible,
                                           ISamplePlayer& player, ITrimPreview& preview,
                                           ITrimDraft& draft)
    : button_(std::move(button))
    , clock_(std::move(clock))
    , overlayVisible_(std::move(overlayVisible))
    , player_(player)
    , preview_(preview) {
    subscriptions_.add(*button_, this);
    subscriptions_.add(*clock_, this);
    subscriptions_.add(*overlayVisible_, this);
    subscriptions_.add(draft, this);
    tick();
}

void TrimPreviewPresenter::trimChanged() {
    clock_->wake();
}

void TrimPreviewPresenter::clicked() {
    // Either branch below changes what the button should show, and only tick() updates the button.
    clock_->wake();
    if (playShown()) {
        playWaiting_ = false;
        player_.stop();
        return;
    }
    preview_.load();
    if (preview_.isLoading())
        playWaiting_ = true; // started by the tick that finds the excerpt there
    else
        player_.play();
}

bool TrimPreviewPresenter::needsTicks() const {
    // When the player stops on its own, playShown() is false while shownPlaying_ is still true,
    // which asks for the tick that resets the button.
    return playWaiting_ || playShown() != shownPlaying_ ||
           (!player_.isPlaying() && overlayVisible_->get() && !preview_.hasMeasuredSelection());
}

void TrimPreviewPresenter::tick() {
    if (playWaiting_ && !preview_.isLoading()) {
        // Cleared before playing, so the state read below depends on the player alone.
        playWaiting_ = false;
        player_.play();
    }
    shownPlaying_ = playShown();
    button_->setToggleState(shownPlaying_);
    // Until it plays, the transport shows the length of the part selected
    // now, only while it is shown.
    if (!player_.isPlaying() && overlayVisible_->get())
        preview_.showSelectedLength();
}

void TrimPreviewPresenter::valueChanged(bool visible) {
    if (!visible) {
        // Dropped as well, or a later tick would start the player behind the hidden overlay.
        playWaiting_ = false;
        player_.stop();
    } else {
        preview_.showSelectedLength();
    }
}

} // namespace tk::qel::core
