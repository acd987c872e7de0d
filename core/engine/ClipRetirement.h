#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "core/engine/IClipRetirement.h"
#include "core/platform/IClock.h"

namespace tk::qel::core {

class ICommandProgress;

// Lets go of retired clips on the message thread once the engine has applied
// the load that replaced them (their memory goes back on the freeing thread,
// see makeSharedAudioClip). A clip is retired only after its replacement was
// accepted into the message thread's command ring (IClipRetirement's
// contract), so each retired clip is marked with the number of commands
// pushed into that ring so far; every tick (16 ms) frees the clips whose mark
// the engine's applied count has reached. Once the engine has applied the
// replacing load, no player holds the clip any more.
//
// Nothing is guessed from time: while the host sends no block, the count
// stands still and the clips wait (the processor applies pending commands
// where the host guarantees that no block runs: when it prepares or releases
// the engine, and while it is released), and the retirement's destruction
// drops whatever still waits.
//
// [message thread] The engine's counts are read through their lock-free
// operations.
class ClipRetirement final : public IClipRetirement, public IClock::Listener {
public:
    // Registers with the clock.
    ClipRetirement(std::unique_ptr<IClock> clock, const ICommandProgress& engine);
    // Unregisters, drops every retired clip, then destroys the clock.
    ~ClipRetirement() override;

    ClipRetirement(const ClipRetirement&) = delete;
    ClipRetirement& operator=(const ClipRetirement&) = delete;

    // Wakes the clock: ticks are needed while a retired clip is kept.
    void retire(std::shared_ptr<const AudioClip> clip) override;
    void tick() override;
    bool needsTicks() const override { return !retired_.empty(); }

private:
    struct Retired {
        std::shared_ptr<const AudioClip> clip;
        // Commands pushed when it was retired: its replacement is among them.
        std::uint64_t mark;
    };

    std::unique_ptr<IClock> clock_;
    const ICommandProgress& engine_;
    // In retirement order, so marks never decrease; a clip appears once per
    // retirement.
    std::deque<Retired> retired_;
};

} // namespace tk::qel::core
