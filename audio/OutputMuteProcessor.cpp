/*
 * Silences whole channels while muted, and otherwise replaces only non-finite samples, in place.
 */
#include "audio/OutputMuteProcessor.h"

#include <algorithm>
#include <cmath>

namespace tk::qel::audio {

void OutputMuteProcessor::process(float* const* channels, std::size_t channelCount,
                                  std::size_t frameCount) const noexcept {
    for (std::size_t c = 0; c < channelCount; ++c) {
        float* const samples = channels[c];
        // Muting takes hold from the block's first frame, without a fade.
        if (muted_) {
            std::fill(samples, samples + frameCount, 0.0f);
            continue;
        }
        // Finite samples pass unchanged, even beyond full scale.
        for (std::size_t i = 0; i < frameCount; ++i)
            if (!std::isfinite(samples[i]))
                samples[i] = 0.0f;
    }
}

} // namespace tk::qel::audio
