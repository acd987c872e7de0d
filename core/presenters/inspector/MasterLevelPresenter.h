#pragma once

#include <array>
#include <memory>

#include "core/engine/IOutputLevel.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/Subscriptions.h"
#include "core/views/ILevelIndicator.h"

namespace tk::qel::core {

// The master panel's two output meters. On every tick of its own 16 ms clock
// it reads the engine's peak of each output channel and shows it on a
// -60..0 dB scale as a ratio 0..1: the shown level rises to a louder peak at
// once and falls by at most 1/120 of the scale per tick (a full fall takes
// 120 ticks, about 1.9 s). [message thread] the peaks are the engine's
// atomics.
class MasterLevelPresenter final : public IPresenter, public IClock::Listener {
public:
    // Registers with the clock and shows the current peaks.
    MasterLevelPresenter(std::unique_ptr<ILevelIndicator> left,
                         std::unique_ptr<ILevelIndicator> right, std::unique_ptr<IClock> clock,
                         const IOutputLevel& level);

    MasterLevelPresenter(const MasterLevelPresenter&) = delete;
    MasterLevelPresenter& operator=(const MasterLevelPresenter&) = delete;

    void tick() override;
    // While a tick would move a meter: a new level, or one still falling.
    bool needsTicks() const override;

    // The lowest level the meters show, in dB.
    static constexpr float kFloorDecibels = -60.0f;
    // The largest fall of the shown level per tick, as a ratio of the scale.
    static constexpr float kFallPerTick = 1.0f / 120.0f;

private:
    // The channel's meter after the next tick.
    float nextLevel(std::size_t channel) const;

    std::unique_ptr<ILevelIndicator> left_;
    std::unique_ptr<ILevelIndicator> right_;
    std::unique_ptr<IClock> clock_;
    const IOutputLevel& level_;
    std::array<float, 2> shown_{0.0f, 0.0f};
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
