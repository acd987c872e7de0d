#include "core/views/ToggleButtonPresenter.h"

#include <utility>

namespace tk::qel::core {

ToggleButtonPresenter::ToggleButtonPresenter(std::unique_ptr<IButton> button, IValue<bool>& value)
    : button_(std::move(button))
    , value_(value) {
    button_->addListener(this);
    value_.addListener(this);
    button_->setToggleState(value_.get());
}

ToggleButtonPresenter::~ToggleButtonPresenter() {
    value_.removeListener(this);
    button_->removeListener(this);
}

void ToggleButtonPresenter::clicked() {
    value_.set(!value_.get());
}

void ToggleButtonPresenter::valueChanged(bool on) {
    button_->setToggleState(on);
}

} // namespace tk::qel::core
