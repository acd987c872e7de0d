/*
 * Holds replaced clips in a queue and drops them from clock ticks as the engine's applied count
 * catches up.
 */
#include "core/engine/ClipRetirement.h"

#include <utility>

#include "core/engine/ICommandProgress.h"

namespace tk::qel::core {

ClipRetirement::ClipRetirement(std::unique_ptr<IClock> clock, const ICommandProgress& engine)
    : clock_(std::move(clock))
    , engine_(engine) {
    clock_->addListener(this);
}

ClipRetirement::~ClipRetirement() {
    clock_->removeListener(this);
    retired_.clear();
}

void ClipRetirement::retire(std::shared_ptr<const AudioClip> clip) {
    if (clip == nullptr)
        return;
    // Queued before the wake, so needsTicks() already answers true.
    retired_.push_back({std::move(clip), engine_.getPushedCommandCount()});
    clock_->wake();
}

void ClipRetirement::tick() {
    const std::uint64_t applied = engine_.getAppliedCommandCount();
    // Stops at the first clip still waiting: mark 7 stays at count 6 and goes at 7.
    while (!retired_.empty() && retired_.front().mark <= applied)
        retired_.pop_front();
}

} // namespace tk::qel::core
