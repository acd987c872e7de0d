#pragma once

#include <memory>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// A toggle button over one switch of the model (the inspector's render
// switches): a click inverts the switch, and the button shows every change of
// the switch, whoever made it. Message thread.
class ToggleButtonPresenter final : public IPresenter,
                                    public IButton::Listener,
                                    public IValue<bool>::Listener {
public:
    // Registers with the button, then with the value, and shows the value.
    ToggleButtonPresenter(std::unique_ptr<IButton> button, IValue<bool>& value);
    // Unregisters from the value, then from the button.
    ~ToggleButtonPresenter() override;

    ToggleButtonPresenter(const ToggleButtonPresenter&) = delete;
    ToggleButtonPresenter& operator=(const ToggleButtonPresenter&) = delete;

    void clicked() override;
    void valueChanged(bool on) override;

private:
    std::unique_ptr<IButton> button_;
    IValue<bool>& value_;
};

} // namespace tk::qel::core
