#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"
#include "core/views/ITooltipSource.h"

namespace tk::qel::core {

// An overlay header's status line: the tooltip of the control under the
// mouse, empty while there is none. [message thread]
class TooltipLabelPresenter final : public IPresenter, public ITooltipSource::Listener {
public:
    // Registers with the tooltip source and shows its current tooltip.
    TooltipLabelPresenter(std::unique_ptr<ILabel> label, std::unique_ptr<ITooltipSource> tooltips);

    TooltipLabelPresenter(const TooltipLabelPresenter&) = delete;
    TooltipLabelPresenter& operator=(const TooltipLabelPresenter&) = delete;

    void tooltipChanged(const std::string& tooltip) override;

private:
    std::unique_ptr<ILabel> label_;
    std::unique_ptr<ITooltipSource> tooltips_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
