#pragma once

#include <array>
#include <memory>

#include "core/engine/EngineConstants.h"
#include "core/platform/IClock.h"
#include "core/presenters/keyboard/IKeyPlaybackIndicator.h"
#include "core/values/IPresenter.h"

namespace tk::qel::core {

class IKeyedSamplePlayers;

// Lights the keys whose players sound: polls the 128 key players at
// construction and on every clock tick and tells the keyboard only the keys
// whose state changed since the last poll (all silent at first). Message
// thread only.
class KeyPlaybackIndicatorPresenter final : public IPresenter, public IClock::Listener {
public:
    // Registers with the clock, then polls.
    KeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                  std::unique_ptr<IClock> clock, IKeyedSamplePlayers& players);
    // Unregisters, then deletes the clock and the indicator.
    ~KeyPlaybackIndicatorPresenter() override;

    KeyPlaybackIndicatorPresenter(const KeyPlaybackIndicatorPresenter&) = delete;
    KeyPlaybackIndicatorPresenter& operator=(const KeyPlaybackIndicatorPresenter&) = delete;

    void tick() override;
    // While a key's light is not its player's state.
    bool needsTicks() const override;

private:
    void refresh();

    std::unique_ptr<IKeyPlaybackIndicator> indicator_;
    std::unique_ptr<IClock> clock_;
    IKeyedSamplePlayers& players_;
    std::array<bool, kKeyCount> playing_{};
};

} // namespace tk::qel::core
