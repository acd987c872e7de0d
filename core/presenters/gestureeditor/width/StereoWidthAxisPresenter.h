#pragma once

#include <memory>

#include "core/presenters/gestureeditor/width/IStereoWidthAxis.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Labels the width editor's time axis with the gesture's audio duration in
// seconds. [message thread]
class StereoWidthAxisPresenter final : public IPresenter, public IValue<float>::Listener {
public:
    // Registers with the duration and pushes it.
    StereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> view, IValue<float>& duration);

    StereoWidthAxisPresenter(const StereoWidthAxisPresenter&) = delete;
    StereoWidthAxisPresenter& operator=(const StereoWidthAxisPresenter&) = delete;

    // Pushes the duration read back from the value.
    void valueChanged(float value) override;

private:
    std::unique_ptr<IStereoWidthAxis> view_;
    IValue<float>& duration_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
