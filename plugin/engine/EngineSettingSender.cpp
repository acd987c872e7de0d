/*
 * Tries each setting at once and falls back to a small list that clock ticks drain in order.
 */
#include "plugin/engine/EngineSettingSender.h"

#include <algorithm>

#include "plugin/engine/EngineSettingCommand.h"

namespace tk::qel {

EngineSettingSender::EngineSettingSender(audio::AudioCommandQueue& ring,
                                         std::unique_ptr<core::IClock> clock)
    : ring_(ring)
    , clock_(std::move(clock)) {
    pending_.reserve(16);
    if (clock_ != nullptr)
        subscriptions_.add(*clock_, this);
}

void EngineSettingSender::send(audio::AudioCommand::Type type, float value) {
    // A type already kept is not pushed directly: with 0.3 kept and 0.5 sent, the entry becomes
    // 0.5 and 0.3 is dropped.
    const auto kept = std::find_if(pending_.begin(), pending_.end(),
                                   [type](const auto& setting) { return setting.first == type; });
    if (kept != pending_.end()) {
        kept->second = value;
        return;
    }
    if (!pushEngineSetting(ring_, type, value)) {
        pending_.emplace_back(type, value);
        // The kept value needs a tick to go out, and needsTicks() may have been false until now.
        if (clock_ != nullptr)
            clock_->wake();
    }
}

void EngineSettingSender::tick() {
    auto next = pending_.begin();
    while (next != pending_.end() && pushEngineSetting(ring_, next->first, next->second))
        ++next;
    // Erases just the accepted front: with three kept and the second refused, one goes and two
    // stay in order.
    pending_.erase(pending_.begin(), next);
}

} // namespace tk::qel
