#pragma once

#include <memory>

#include "core/presenters/gestureeditor/trajectory/IElevationFrame.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Keeps the side view's room height at the room's height (metres). Message
// thread.
class ElevationFramePresenter final : public IPresenter, public IValue<float>::Listener {
public:
    // Registers with the height and pushes it.
    ElevationFramePresenter(std::unique_ptr<IElevationFrame> view, IValue<float>& height);

    ElevationFramePresenter(const ElevationFramePresenter&) = delete;
    ElevationFramePresenter& operator=(const ElevationFramePresenter&) = delete;

    // Pushes the height read back from the value.
    void valueChanged(float value) override;

private:
    std::unique_ptr<IElevationFrame> view_;
    IValue<float>& height_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
