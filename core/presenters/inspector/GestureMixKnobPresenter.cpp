/*
 * Forwards knob movements directly to a value, with no buffering, so one drag can set it many
 * times; the constructor alone writes to the knob.
 */
#include "core/presenters/inspector/GestureMixKnobPresenter.h"

#include <utility>

namespace tk::qel::core {

GestureMixKnobPresenter::GestureMixKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& value)
    : knob_(std::move(knob))
    , value_(value) {
    subscriptions_.add(*knob_, this);
    knob_->setValue(value_.get());
}

void GestureMixKnobPresenter::valueChanged(float value) {
    value_.set(value);
}

} // namespace tk::qel::core
