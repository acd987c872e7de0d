#include "core/presenters/header/ObserveShowablePresenter.h"

#include <utility>

#include "core/views/IShowable.h"

namespace tk::qel::core {

ObserveShowablePresenter::ObserveShowablePresenter(IShowable& observeView,
                                                   std::unique_ptr<IValue<bool>> overlayVisible,
                                                   IValue<ViewMode>& viewMode)
    : observeView_(observeView)
    , overlayVisible_(std::move(overlayVisible))
    , viewMode_(viewMode) {
    overlayVisible_->addListener(this);
    viewMode_.addListener(this);
    push();
}

ObserveShowablePresenter::~ObserveShowablePresenter() {
    viewMode_.removeListener(this);
    overlayVisible_->removeListener(this);
    overlayVisible_.reset();
}

void ObserveShowablePresenter::valueChanged(bool) {
    push();
}

void ObserveShowablePresenter::valueChanged(ViewMode) {
    push();
}

void ObserveShowablePresenter::push() {
    observeView_.setVisible(viewMode_.get() == ViewMode::Observe && !overlayVisible_->get());
}

} // namespace tk::qel::core
