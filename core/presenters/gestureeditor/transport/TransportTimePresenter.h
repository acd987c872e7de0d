#pragma once

#include <memory>
#include <string>

#include "core/engine/ISamplePlayer.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILabel.h"

namespace tk::qel::core {

// The transport's time label: the play position and the length, as
// "mm:ss.hh / mm:ss.hh" (for example "00:01.25 / 00:04.80"), from a duration
// in seconds and the player's normalised position. Updated on every tick of
// its own 16 ms clock and on every change of the duration. [message thread]
class TransportTimePresenter final : public IPresenter,
                                     public IClock::Listener,
                                     public IValue<float>::Listener {
public:
    // Registers with the clock, then with the duration, and updates.
    TransportTimePresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IClock> clock,
                           ISamplePlayer& player, IValue<float>& duration);

    TransportTimePresenter(const TransportTimePresenter&) = delete;
    TransportTimePresenter& operator=(const TransportTimePresenter&) = delete;

    void tick() override;
    // While the player sounds, or the time shown is not its position.
    bool needsTicks() const override;
    void valueChanged(float value) override;

    // Seconds as "%02d:%02d.%02d" minutes, seconds and hundredths, rounded to
    // the nearest hundredth in single precision (one fused multiply-add);
    // minutes are not limited to two digits. Negative seconds and NaN read
    // as 0; times beyond 2^62 hundredths are held there.
    static std::string formatTime(float seconds);

private:
    void update();

    std::unique_ptr<ILabel> label_;
    std::unique_ptr<IClock> clock_;
    ISamplePlayer& player_;
    IValue<float>& duration_;
    float shownPosition_ = 0.0f;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
