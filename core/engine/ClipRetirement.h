#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/platform/IClock.h"

namespace tk::qel::core {

class IReleasedClipSource;

// Frees retired clips on the message thread once the engine has let go of
// them. Every tick (16 ms):
// 1. each clip the engine reports as released removes the first retired
//    entry of that clip (one report per retirement; reports of clips not in
//    the list are ignored);
// 2. when the engine processed no new host block and is not processing, the
//    tick counts as idle; after kIdleTicks idle ticks in a row (about 480 ms)
//    every retired clip is dropped. An engine that renders nothing cannot be
//    reading a clip, and the accepted loads that replaced the retired clips
//    are applied before any player renders once it resumes.
// So clips reported while the engine runs are freed within one tick; clips it
// could not report (a full release ring) wait for the next idle period or the
// retirement's destruction.
//
// [message thread] The source is read through its lock-free operations.
class ClipRetirement final : public IClipRetirement, public IClock::Listener {
public:
    static constexpr std::uint64_t kIdleTicks = 30;

    // Reads the source's block count and registers with the clock.
    ClipRetirement(std::unique_ptr<IClock> clock, IReleasedClipSource& source);
    // Unregisters, drops every retired clip, then destroys the clock.
    ~ClipRetirement() override;

    ClipRetirement(const ClipRetirement&) = delete;
    ClipRetirement& operator=(const ClipRetirement&) = delete;

    // Wakes the clock: ticks are needed while a retired clip is kept.
    void retire(std::shared_ptr<const AudioClip> clip) override;
    void tick() override;
    bool needsTicks() const override { return !retired_.empty(); }

private:
    void reclaimReleased();

    std::unique_ptr<IClock> clock_;
    IReleasedClipSource& source_;
    // In retirement order; a clip appears once per retirement.
    std::vector<std::shared_ptr<const AudioClip>> retired_;
    std::uint64_t lastBlockCount_;
    std::uint64_t idleTicks_ = 0;
};

} // namespace tk::qel::core
