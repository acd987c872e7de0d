/*
 * Buffers knob movements in pending_ and writes them out at the end of a drag: moving from 20
 * through 35 to 60 sets the value once, to 60.
 */
#include "core/presenters/inspector/GestureDopplerKnobPresenter.h"

#include <utility>

namespace tk::qel::core {

GestureDopplerKnobPresenter::GestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                                         IValue<float>& value)
    : knob_(std::move(knob))
    , value_(value)
    , pending_(value.get()) {
    subscriptions_.add(*knob_, this);
    knob_->setValue(pending_);
}

void GestureDopplerKnobPresenter::valueChanged(float value) {
    pending_ = value;
}

void GestureDopplerKnobPresenter::dragEnded() {
    value_.set(pending_);
}

} // namespace tk::qel::core
