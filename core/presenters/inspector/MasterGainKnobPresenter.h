#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IKnob.h"

namespace tk::qel::core {

// The master panel's gain knob (dB) over the room's master gain: the knob
// sets the value on every movement, and the knob follows every change of the
// value, a loaded room's included. [message thread]
class MasterGainKnobPresenter final : public IPresenter,
                                      public IKnob::Listener,
                                      public IValue<float>::Listener {
public:
    // Registers with the knob, then with the value, and shows the value.
    MasterGainKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& masterGain);

    MasterGainKnobPresenter(const MasterGainKnobPresenter&) = delete;
    MasterGainKnobPresenter& operator=(const MasterGainKnobPresenter&) = delete;

    // Serves the knob and the value alike: sets the value (nothing happens
    // when it is equal), then shows it on the knob.
    void valueChanged(float decibels) override;

private:
    std::unique_ptr<IKnob> knob_;
    IValue<float>& masterGain_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
