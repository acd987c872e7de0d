#pragma once

#include <memory>

#include "core/engine/ISamplePlayer.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"

namespace tk::qel::core {

// The editor's play/pause button: a click toggles the player (pause or
// resume); on every tick of its own 16 ms clock the button's toggle state is
// set to whether the player sounds, so it follows the player also when
// playback ends by itself or is stopped elsewhere. [message thread]
class PlayButtonPresenter final : public IPresenter,
                                  public IButton::Listener,
                                  public IClock::Listener {
public:
    // Registers with the button, then with the clock, and shows whether the
    // player sounds.
    PlayButtonPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                        ISamplePlayer& player);

    PlayButtonPresenter(const PlayButtonPresenter&) = delete;
    PlayButtonPresenter& operator=(const PlayButtonPresenter&) = delete;

    // Toggles the player and wakes the clock; the button follows at a tick.
    void clicked() override;
    void tick() override;
    // While the button shows another state than the player's.
    bool needsTicks() const override;

private:
    std::unique_ptr<IButton> button_;
    std::unique_ptr<IClock> clock_;
    ISamplePlayer& player_;
    bool shown_ = false;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
