#pragma once

#include <memory>

#include "core/platform/IManual.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// The help button opens the user manual; it is never disabled. Message
// thread only.
class ManualButtonPresenter final : public IPresenter, public IButton::Listener {
public:
    // Registers with the button.
    ManualButtonPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IManual> manual);

    ManualButtonPresenter(const ManualButtonPresenter&) = delete;
    ManualButtonPresenter& operator=(const ManualButtonPresenter&) = delete;

    void clicked() override;

private:
    std::unique_ptr<IButton> button_;
    std::unique_ptr<IManual> manual_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
