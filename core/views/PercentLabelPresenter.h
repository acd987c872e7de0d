#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// Shows a progress ratio as a whole percentage ("0%" to "100%"). Message
// thread.
class PercentLabelPresenter final : public IPresenter, public IValue<float>::Listener {
public:
    // Registers with the value and pushes.
    PercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress);

    PercentLabelPresenter(const PercentLabelPresenter&) = delete;
    PercentLabelPresenter& operator=(const PercentLabelPresenter&) = delete;

    void valueChanged(float value) override;

    // The ratio clamped to 0..1 (NaN as 0), times 100 in single precision,
    // rounded half away from zero, then "%": 0.004 gives "0%", 0.005 "1%",
    // 1.7 "100%".
    static std::string formatPercent(float ratio);

private:
    std::unique_ptr<ILabel> label_;
    IValue<float>& progress_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
