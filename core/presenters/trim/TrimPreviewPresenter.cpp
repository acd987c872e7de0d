#include "core/presenters/trim/TrimPreviewPresenter.h"

#include <utility>

namespace tk::qel::core {

TrimPreviewPresenter::TrimPreviewPresenter(std::unique_ptr<IButton> button,
                                           std::unique_ptr<IClock> clock,
                                           std::unique_ptr<IValue<bool>> overlayVisible,
                                           ISamplePlayer& player, ITrimPreview& preview)
    : button_(std::move(button))
    , clock_(std::move(clock))
    , overlayVisible_(std::move(overlayVisible))
    , player_(player)
    , preview_(preview) {
    subscriptions_.add(*button_, this);
    subscriptions_.add(*clock_, this);
    subscriptions_.add(*overlayVisible_, this);
    tick();
}

void TrimPreviewPresenter::clicked() {
    if (player_.isPlaying()) {
        player_.stop();
        return;
    }
    preview_.load();
    player_.play();
}

void TrimPreviewPresenter::tick() {
    const bool playing = player_.isPlaying();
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
