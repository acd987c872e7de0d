/*
 * Copies the selected range of every channel into new buffers and applies both fades to the copy,
 * leaving the source untouched. The ratios are first turned into sample counts; the work then runs
 * block by block, so a stop request can end it between blocks, and only a complete copy becomes a
 * clip.
 */
#include "core/engine/ClipTrimmer.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/curves/ClipRatio.h"
#include "core/platform/BackgroundFreeing.h"
#include "core/platform/WorkBlocks.h"

namespace tk::qel::core {

std::optional<AudioClip> ClipTrimmer::trim(const AudioClip& clip, float trimStart, float trimEnd,
                                           float fadeIn, float fadeOut) const {
    const SampleRange range = trimmedRange(trimStart, trimEnd, clip.getNumSamples());
    if (range.first >= range.last)
        return std::nullopt;

    const std::uint64_t first = range.first;
    const std::uint64_t length = range.last - first;
    const std::uint64_t fadeInLength = sampleIndexAt(clampRatio(fadeIn), length);
    const std::uint64_t fadeOutLength = sampleIndexAt(clampRatio(fadeOut), length);
    // Counted from the start of the kept range: with 1000 kept samples and a fade-out of 0.25, the
    // fade covers samples 750 to 999.
    const std::uint64_t fadeOutStart = length - fadeOutLength;

    // Reserved, not filled: each block is written once, after the stop check,
    // so a stopped cut has touched no more than a block of its memory.
    std::vector<std::vector<float>> channels(clip.getNumChannels());
    for (std::vector<float>& samples : channels)
        samples.reserve(length);
    const bool whole = forEachWorkBlock(length, [&](std::size_t begin, std::size_t end) {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            const float* source = clip.getChannel(c).data() + first;
            std::vector<float>& samples = channels[c];
            // Appending puts source sample begin at index begin only because the blocks arrive in
            // ascending order without gaps; the fades below index samples on that basis.
            samples.insert(samples.end(), source + begin, source + end);
            // A zero-length fade never enters its loop, so neither division sees a zero divisor.
            for (std::size_t j = begin; j < std::min<std::uint64_t>(end, fadeInLength); ++j) {
                const double gain = static_cast<double>(j) / static_cast<double>(fadeInLength);
                samples[j] = static_cast<float>(samples[j] * gain);
            }
            for (std::size_t j = std::max<std::uint64_t>(begin, fadeOutStart); j < end; ++j) {
                const double gain = 1.0 - static_cast<double>(j - fadeOutStart) /
                                              static_cast<double>(fadeOutLength);
                samples[j] = static_cast<float>(samples[j] * gain);
            }
        }
    });
    if (!whole) {
        freeInBackground(std::move(channels)); // the stopping owner waits for none of it
        return std::nullopt;
    }
    return AudioClip(std::move(channels), clip.getSampleRate());
}

} // namespace tk::qel::core
