/*
 * Measures each block's peak per channel and publishes it through atomics for another thread to
 * read.
 */
#include "audio/OutputLevelMeter.h"

#include <cmath>

static_assert(std::atomic<float>::is_always_lock_free);

namespace tk::qel::audio {

void OutputLevelMeter::process(const float* const* channels, std::size_t channelCount,
                               std::size_t frameCount) noexcept {
    // Loops over the meter's channels, not the block's, so an absent channel's old peak is
    // overwritten with 0.
    for (std::size_t j = 0; j < kChannels; ++j) {
        float peak = 0.0f;
        if (j < channelCount) {
            const float* samples = channels[j];
            // fmax ignores a NaN operand, so a NaN sample leaves the peak as it was.
            for (std::size_t i = 0; i < frameCount; ++i)
                peak = std::fmax(peak, std::fabs(samples[i]));
        }
        peaks_[j].store(peak, std::memory_order_relaxed);
    }
}

float OutputLevelMeter::getPeakLevel(std::size_t channel) const {
    if (channel >= kChannels)
        return 0.0f;
    return peaks_[channel].load(std::memory_order_relaxed);
}

} // namespace tk::qel::audio
