#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IProgressBar.h"

namespace tk::qel::core {

// Drives a progress bar with a progress ratio, unchanged (the bar clamps it).
// [message thread]
class RenderProgressPresenter final : public IPresenter, public IValue<float>::Listener {
public:
    // Registers with the value and pushes.
    RenderProgressPresenter(std::unique_ptr<IProgressBar> bar, IValue<float>& progress);

    RenderProgressPresenter(const RenderProgressPresenter&) = delete;
    RenderProgressPresenter& operator=(const RenderProgressPresenter&) = delete;

    void valueChanged(float value) override;

private:
    std::unique_ptr<IProgressBar> bar_;
    IValue<float>& progress_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
