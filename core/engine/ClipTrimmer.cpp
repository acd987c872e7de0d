#include "core/engine/ClipTrimmer.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/curves/ClipRatio.h"

namespace tk::qel::core {

std::optional<AudioClip> ClipTrimmer::trim(const AudioClip& clip, float trimStart, float trimEnd,
                                           float fadeIn, float fadeOut) const {
    const auto [first, last] = trimmedRange(trimStart, trimEnd, clip.getNumSamples());
    if (first >= last)
        return std::nullopt;

    const std::uint64_t length = last - first;
    const std::uint64_t fadeInLength = sampleIndexAt(clampRatio(fadeIn), length);
    const std::uint64_t fadeOutLength = sampleIndexAt(clampRatio(fadeOut), length);

    std::vector<std::vector<float>> channels;
    channels.reserve(clip.getNumChannels());
    for (std::size_t c = 0; c < clip.getNumChannels(); ++c) {
        const std::vector<float>& source = clip.getChannel(c);
        std::vector<float> samples(source.begin() + static_cast<std::ptrdiff_t>(first),
                                   source.begin() + static_cast<std::ptrdiff_t>(last));
        for (std::uint64_t j = 0; j < fadeInLength; ++j) {
            const double gain = static_cast<double>(j) / static_cast<double>(fadeInLength);
            samples[j] = static_cast<float>(samples[j] * gain);
        }
        const std::uint64_t fadeOutStart = length - fadeOutLength;
        for (std::uint64_t j = 0; j < fadeOutLength; ++j) {
            const double gain = 1.0 - static_cast<double>(j) / static_cast<double>(fadeOutLength);
            samples[fadeOutStart + j] = static_cast<float>(samples[fadeOutStart + j] * gain);
        }
        channels.push_back(std::move(samples));
    }
    return AudioClip(std::move(channels), clip.getSampleRate());
}

} // namespace tk::qel::core
