#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/CommandRings.h"
#include "core/platform/IClock.h"
#include "core/values/Subscriptions.h"

namespace tk::qel {

// The room and master settings on their way into the engine's message ring.
// A setting is pushed at once; one the full ring refuses (the host stopped
// calling the audio callback while the user kept editing) is kept, its last
// value only, and pushed again on every tick until the ring takes it. So the
// engine always ends up with the model's values, as the clip loads do.
//
// A newer value of a setting replaces the kept one and, while one is kept,
// waits behind it in the same tick, so values of one setting never overtake
// each other.
//
// [message thread] the ring is borrowed, the clock owned.
class EngineSettingSender final : public core::IClock::Listener {
public:
    EngineSettingSender(audio::AudioCommandQueue& ring, std::unique_ptr<core::IClock> clock);

    EngineSettingSender(const EngineSettingSender&) = delete;
    EngineSettingSender& operator=(const EngineSettingSender&) = delete;

    // Pushes a command of `type` with `value` (target 0, no clip, due at
    // once), or keeps it for the next tick when the ring is full.
    void send(audio::AudioCommand::Type type, float value);
    // Settings the ring has not taken yet.
    std::size_t getNumPending() const noexcept { return pending_.size(); }

    void tick() override;
    // While a value waits for room in the ring.
    bool needsTicks() const override { return !pending_.empty(); }

private:
    audio::AudioCommandQueue& ring_;
    std::unique_ptr<core::IClock> clock_;
    std::vector<std::pair<audio::AudioCommand::Type, float>> pending_;
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
