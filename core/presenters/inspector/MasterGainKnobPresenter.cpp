/*
 * Keeps a knob and a value equal in both directions through one shared handler.
 */
#include "core/presenters/inspector/MasterGainKnobPresenter.h"

#include <utility>

namespace tk::qel::core {

MasterGainKnobPresenter::MasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                                 IValue<float>& masterGain)
    : knob_(std::move(knob))
    , masterGain_(masterGain) {
    subscriptions_.add(*knob_, this);
    subscriptions_.add(masterGain_, this);
    knob_->setValue(masterGain_.get());
}

void MasterGainKnobPresenter::valueChanged(float decibels) {
    // Setting a new value calls this handler again from within; the nested call finds the value
    // equal, which ends the recursion.
    masterGain_.set(decibels);
    knob_->setValue(decibels);
}

} // namespace tk::qel::core
