/*
 * Keeps a button and a boolean value in step: a click writes only the value, and the button
 * follows through valueChanged, so the two cannot form a loop.
 */
#include "core/views/ToggleButtonPresenter.h"

#include <utility>

namespace tk::qel::core {

ToggleButtonPresenter::ToggleButtonPresenter(std::unique_ptr<IButton> button, IValue<bool>& value)
    : button_(std::move(button))
    , value_(value) {
    subscriptions_.add(*button_, this);
    subscriptions_.add(value_, this);
    button_->setToggleState(value_.get());
}

void ToggleButtonPresenter::clicked() {
    value_.set(!value_.get());
}

void ToggleButtonPresenter::valueChanged(bool on) {
    button_->setToggleState(on);
}

} // namespace tk::qel::core
