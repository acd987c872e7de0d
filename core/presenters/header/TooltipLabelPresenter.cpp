/*
 * Passes the tooltip source's text straight to a label, empty text included, so that a tooltip
 * which ends also clears the label. The constructor fetches the first text itself.
 */
#include "core/presenters/header/TooltipLabelPresenter.h"

#include <utility>

#include "core/views/ILabel.h"

namespace tk::qel::core {

TooltipLabelPresenter::TooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                             std::unique_ptr<ITooltipSource> tooltips)
    : label_(std::move(label))
    , tooltips_(std::move(tooltips)) {
    subscriptions_.add(*tooltips_, this);
    label_->setText(tooltips_->getTooltip());
}

void TooltipLabelPresenter::tooltipChanged(const std::string& tooltip) {
    label_->setText(tooltip);
}

} // namespace tk::qel::core
