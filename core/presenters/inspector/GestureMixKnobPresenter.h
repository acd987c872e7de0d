#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IKnob.h"

namespace tk::qel::core {

// One mixer knob of the inspector (gain, low, mid, high or send, in dB): every
// movement of the knob is set on the gesture's value at once. The knob is
// told the value once, at construction; the presenter does not follow later
// changes of the value (the inspector is rebuilt for every selected gesture).
// [message thread]
class GestureMixKnobPresenter final : public IPresenter, public IKnob::Listener {
public:
    // Registers with the knob and shows the value on it.
    GestureMixKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& value);

    GestureMixKnobPresenter(const GestureMixKnobPresenter&) = delete;
    GestureMixKnobPresenter& operator=(const GestureMixKnobPresenter&) = delete;

    void valueChanged(float value) override;

private:
    std::unique_ptr<IKnob> knob_;
    IValue<float>& value_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
