#pragma once

#include <memory>

#include "core/model/app/KeyScrollDirection.h"
#include "core/presenters/keyboard/IKeyRange.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// An arrow button beside the keyboard: each click moves the visible window
// one octave (12 keys) down or up, stopping at key 0 or where the last key
// reaches 127. The button is never disabled. [message thread]
class KeyRangeScrollPresenter final : public IPresenter, public IButton::Listener {
public:
    // Registers with the button.
    KeyRangeScrollPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IKeyRange> keyRange,
                            KeyScrollDirection direction);

    KeyRangeScrollPresenter(const KeyRangeScrollPresenter&) = delete;
    KeyRangeScrollPresenter& operator=(const KeyRangeScrollPresenter&) = delete;

    void clicked() override;

    static constexpr int kStepKeys = 12;

private:
    std::unique_ptr<IButton> button_;
    std::unique_ptr<IKeyRange> keyRange_;
    KeyScrollDirection direction_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
