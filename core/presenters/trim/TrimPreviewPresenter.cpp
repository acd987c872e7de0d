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
    button_->setToggleState(player_.isPlaying());
}

void TrimPreviewPresenter::valueChanged(bool visible) {
    if (!visible)
        player_.stop();
}

} // namespace tk::qel::core
