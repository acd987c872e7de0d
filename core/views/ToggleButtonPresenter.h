#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// A toggle button over one switch of the model (the inspector's render
// switches): a click inverts the switch, and the button shows every change of
// the switch, whoever made it. [message thread]
class ToggleButtonPresenter final : public IPresenter,
                                    public IButton::Listener,
                                    public IValue<bool>::Listener {
public:
    // Registers with the button, then with the value, and shows the value.
    ToggleButtonPresenter(std::unique_ptr<IButton> button, IValue<bool>& value);

    ToggleButtonPresenter(const ToggleButtonPresenter&) = delete;
    ToggleButtonPresenter& operator=(const ToggleButtonPresenter&) = delete;

    void clicked() override;
    void valueChanged(bool on) override;

private:
    std::unique_ptr<IButton> button_;
    IValue<bool>& value_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
