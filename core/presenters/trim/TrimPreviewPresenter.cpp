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
    clock_->wake();
    if (player_.isPlaying()) {
        player_.stop();
        return;
    }
    preview_.load();
    player_.play();
}

bool TrimPreviewPresenter::needsTicks() const {
    const bool playing = player_.isPlaying();
    return playing != shownPlaying_ ||
           (!playing && overlayVisible_->get() && !preview_.hasMeasuredSelection());
}

void TrimPreviewPresenter::tick() {
    const bool playing = player_.isPlaying();
    shownPlaying_ = playing;
    button_->setToggleState(playing);
    // Until it plays, the transport shows the length of the part selected
    // now; measuring decodes the source once, so only while it is shown.
    if (!playing && overlayVisible_->get())
        preview_.showSelectedLength();
}

void TrimPreviewPresenter::valueChanged(bool visible) {
    if (!visible)
        player_.stop();
    else
        preview_.showSelectedLength();
}

} // namespace tk::qel::core
