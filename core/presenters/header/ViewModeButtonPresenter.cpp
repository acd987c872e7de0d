/*
 * Links a button to one fixed mode of a shared view mode value.
 */
#include "core/presenters/header/ViewModeButtonPresenter.h"

#include <utility>

namespace tk::qel::core {

ViewModeButtonPresenter::ViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                 IValue<ViewMode>& viewMode, ViewMode mode)
    : button_(std::move(button))
    , viewMode_(viewMode)
    , mode_(mode) {
    subscriptions_.add(*button_, this);
    subscriptions_.add(viewMode_, this);
    button_->setToggleState(viewMode_.get() == mode_);
}

// Only the value is set here; the toggle follows through valueChanged(), which also switches this
// button off when another mode is chosen.
void ViewModeButtonPresenter::clicked() {
    viewMode_.set(mode_);
}

void ViewModeButtonPresenter::valueChanged(ViewMode mode) {
    button_->setToggleState(mode == mode_);
}

} // namespace tk::qel::core
