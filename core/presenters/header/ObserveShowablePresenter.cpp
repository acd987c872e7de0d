/*
 * Combines two values into one visibility flag: either value's notification leads to push(), which
 * reads both afresh and passes the result to the view.
 */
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
    subscriptions_.add(*overlayVisible_, this);
    subscriptions_.add(viewMode_, this);
    push();
}

// The argument is ignored because the result also depends on the view mode; push() relies on get()
// already returning the new value during a notification.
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
