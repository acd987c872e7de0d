#include "core/presenters/trim/TrimZoomPresenter.h"

#include <utility>

namespace tk::qel::core {

TrimZoomPresenter::TrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                                     TrimZoomDirection direction)
    : button_(std::move(button))
    , draft_(draft)
    , direction_(direction) {
    button_->addListener(this);
    draft_.addListener(this);
    viewMoved();
}

TrimZoomPresenter::~TrimZoomPresenter() {
    draft_.removeListener(this);
    button_->removeListener(this);
}

void TrimZoomPresenter::clicked() {
    if (direction_ == TrimZoomDirection::In)
        draft_.zoomIn();
    else
        draft_.zoomOut();
}

void TrimZoomPresenter::viewMoved() {
    button_->setEnabled(direction_ == TrimZoomDirection::In ? draft_.canZoomIn()
                                                            : draft_.canZoomOut());
}

} // namespace tk::qel::core
