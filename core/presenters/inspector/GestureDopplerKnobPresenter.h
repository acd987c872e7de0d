#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IKnob.h"

namespace tk::qel::core {

// The inspector's Doppler knob (0..100). The Doppler amount is a render
// input, so the knob's movements are only kept and the value is set once,
// when the drag ends: a drag starts at most one re-render. Like the mixer
// knobs it does not follow later changes of the value. [message thread]
class GestureDopplerKnobPresenter final : public IPresenter, public IKnob::Listener {
public:
    // Registers with the knob and shows the value on it.
    GestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& value);

    GestureDopplerKnobPresenter(const GestureDopplerKnobPresenter&) = delete;
    GestureDopplerKnobPresenter& operator=(const GestureDopplerKnobPresenter&) = delete;

    void valueChanged(float value) override;
    void dragEnded() override;

private:
    std::unique_ptr<IKnob> knob_;
    IValue<float>& value_;
    float pending_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
