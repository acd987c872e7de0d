#include "core/presenters/header/ViewModeButtonPresenter.h"

#include <utility>

namespace tk::qel::core {

ViewModeButtonPresenter::ViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                 IValue<ViewMode>& viewMode, ViewMode mode)
    : button_(std::move(button))
    , viewMode_(viewMode)
    , mode_(mode) {
    button_->addListener(this);
    viewMode_.addListener(this);
    button_->setToggleState(viewMode_.get() == mode_);
}

ViewModeButtonPresenter::~ViewModeButtonPresenter() {
    viewMode_.removeListener(this);
    button_->removeListener(this);
    button_.reset();
}

void ViewModeButtonPresenter::clicked() {
    viewMode_.set(mode_);
}

void ViewModeButtonPresenter::valueChanged(ViewMode mode) {
    button_->setToggleState(mode == mode_);
}

} // namespace tk::qel::core
