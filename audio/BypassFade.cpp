#include "audio/BypassFade.h"

#include <algorithm>
#include <cmath>

#include "core/engine/EngineConstants.h"

namespace tk::qel::audio {

void BypassFade::process(float* const* channels, std::size_t channelCount, std::size_t frameCount,
                         bool bypassed, double hostRate) noexcept {
    const float target = bypassed ? 0.0f : 1.0f;
    if (gain_ == target) {
        if (bypassed)
            for (std::size_t c = 0; c < channelCount; ++c)
                std::fill_n(channels[c], frameCount, 0.0f);
        return;
    }
    // The release's length in frames at the host's rate, counted in float as
    // the players count it (240 at 48 kHz); at least one.
    const float frames = std::isfinite(hostRate) && hostRate > 0.0
                             ? std::floor(static_cast<float>(hostRate) * core::kReleaseSeconds)
                             : 1.0f;
    const float step = 1.0f / std::max(frames, 1.0f);
    for (std::size_t i = 0; i < frameCount; ++i) {
        // The last step lands on the target exactly, whatever the rounding
        // of the steps before it.
        const float next = bypassed ? std::max(gain_ - step, 0.0f) : std::min(gain_ + step, 1.0f);
        gain_ = std::abs(target - next) < 0.5f * step ? target : next;
        for (std::size_t c = 0; c < channelCount; ++c)
            channels[c][i] *= gain_;
    }
}

} // namespace tk::qel::audio
