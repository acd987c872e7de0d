#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"
#include "core/views/IShowable.h"

namespace tk::qel::core {

// The Source panel's trim button opens the trim overlay. Opening does not
// reload the trim draft: an edit left by closing the overlay is shown again.
// [message thread]
class TrimComponentVisibilityPresenter final : public IPresenter, public IButton::Listener {
public:
    // Registers with the button.
    TrimComponentVisibilityPresenter(std::unique_ptr<IButton> button, IShowable& overlay);

    TrimComponentVisibilityPresenter(const TrimComponentVisibilityPresenter&) = delete;
    TrimComponentVisibilityPresenter& operator=(const TrimComponentVisibilityPresenter&) = delete;

    void clicked() override;

private:
    std::unique_ptr<IButton> button_;
    IShowable& overlay_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
