#pragma once

#include <memory>

#include "core/engine/ISamplePlayer.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// A stop button: a click stops the player (which rewinds it). Never changes
// the button. [message thread]
class StopButtonPresenter final : public IPresenter, public IButton::Listener {
public:
    StopButtonPresenter(std::unique_ptr<IButton> button, ISamplePlayer& player);

    StopButtonPresenter(const StopButtonPresenter&) = delete;
    StopButtonPresenter& operator=(const StopButtonPresenter&) = delete;

    void clicked() override;

private:
    std::unique_ptr<IButton> button_;
    ISamplePlayer& player_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
