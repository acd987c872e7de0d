/*
 * Shows a ratio as percentage text on an owned label, at construction and after each notified
 * change.
 */
#include "core/views/PercentLabelPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tk::qel::core {

PercentLabelPresenter::PercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress)
    : label_(std::move(label))
    , progress_(progress) {
    subscriptions_.add(progress_, this);
    valueChanged(progress_.get());
}

void PercentLabelPresenter::valueChanged(float value) {
    label_->setText(formatPercent(value));
}

std::string PercentLabelPresenter::formatPercent(float ratio) {
    // NaN is replaced first because std::clamp does not bring it into range, and converting NaN to
    // int is undefined.
    const float clamped = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
    const float percent = clamped * 100.0f;
    return std::to_string(static_cast<int>(std::round(percent))) + "%";
}

} // namespace tk::qel::core
