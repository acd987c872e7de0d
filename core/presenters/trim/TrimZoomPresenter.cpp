/*
 * Binds one button to one zoom direction: a click changes the draft's view, and each viewMoved()
 * asks the draft again whether that direction is still open.
 */
#include "core/presenters/trim/TrimZoomPresenter.h"

#include <utility>

namespace tk::qel::core {

TrimZoomPresenter::TrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                                     TrimZoomDirection direction)
    : button_(std::move(button))
    , draft_(draft)
    , direction_(direction) {
    subscriptions_.add(*button_, this);
    subscriptions_.add(draft_, this);
    viewMoved();
}

void TrimZoomPresenter::clicked() {
    if (direction_ == TrimZoomDirection::In)
        draft_.zoomIn();
    else
        draft_.zoomOut();
}

void TrimZoomPresenter::viewMoved() {
    // Moves made elsewhere count too, so zooming in can make the zoom-out button available.
    button_->setEnabled(direction_ == TrimZoomDirection::In ? draft_.canZoomIn()
                                                            : draft_.canZoomOut());
}

} // namespace tk::qel::core
