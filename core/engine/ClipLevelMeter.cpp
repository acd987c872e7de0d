/*
 * Turns the stretch of a clip around a playback position into one meter value per channel. The
 * position becomes a sample index, the index a window shared by all channels, and each channel's
 * mean square over it becomes a decibel figure scaled to the display range.
 */
#include "core/engine/ClipLevelMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/curves/ClipRatio.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Gain.h"

namespace tk::qel::core {
namespace {
constexpr double kWindowSeconds = 0.03;
constexpr double kFloorDb = -60.0;
} // namespace

std::vector<float> ClipLevelMeter::displayLevels(const AudioClip& clip, float position,
                                                 float gainDb) const {
    std::vector<float> levels(clip.getNumChannels(), 0.0f);
    if (clip.isEmpty())
        return levels;

    const std::uint64_t n = clip.getNumSamples();
    const std::uint64_t centre = sampleIndexAt(clampRatio(position), n);
    const double halfWindow = std::floor(clip.getSampleRate() * kWindowSeconds * 0.5);
    // A negative or tiny rate still looks at one sample on either side.
    const std::uint64_t half = halfWindow >= 1.0 ? static_cast<std::uint64_t>(halfWindow) : 1u;
    // Tested before subtracting because unsigned values would wrap near the start. With centre 100
    // and half 720 the window is 0 to 820, and the mean divides by those 820 samples.
    const std::uint64_t start = centre > half ? centre - half : 0u;
    const std::uint64_t end = std::min(n, centre + half);
    const double gain = Gain::decibelsToLinear(gainDb);

    for (std::size_t c = 0; c < levels.size(); ++c) {
        const std::vector<float>& samples = clip.getChannel(c);
        double sum = 0.0;
        for (std::uint64_t i = start; i < end; ++i) {
            const double s = samples[i];
            sum += s * s;
        }
        const double rms = std::sqrt(sum / static_cast<double>(end - start));
        const double db = Gain::linearToDecibels(gain * rms, kFloorDb);
        // Maps -60 dB to 0, -30 dB to 0.5 and 0 dB to 1; louder results stay at 1.
        levels[c] = static_cast<float>(std::clamp((db - kFloorDb) / -kFloorDb, 0.0, 1.0));
    }
    return levels;
}

} // namespace tk::qel::core
