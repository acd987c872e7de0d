/*
 * Builds clips from one sample vector per channel, either by value or as shared pointers to const.
 * The constant-level helpers fill the vectors and pass them to the general ones, so the default
 * rate is the same throughout.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/model/sound/AudioClip.h"

// Clips for tests and benchmarks; their signals come from
// support/dsp/Signals.h.
namespace tk::qel::test {

inline constexpr double kClipRate = 48000.0;

// Takes the channels by value, so a temporary or moved argument passes on without copying samples.
inline core::AudioClip clipOf(std::vector<std::vector<float>> channels, double rate = kClipRate) {
    return core::AudioClip(std::move(channels), rate);
}

inline std::shared_ptr<const core::AudioClip> sharedClipOf(std::vector<std::vector<float>> channels,
                                                           double rate = kClipRate) {
    return core::makeSharedAudioClip(clipOf(std::move(channels), rate));
}

// `channels` channels of `frames` samples, each `value`.
inline core::AudioClip constantClip(std::size_t channels, std::size_t frames, float value,
                                    double rate = kClipRate) {
    // Two channels of 24000 frames at the default rate last half a second.
    return clipOf(std::vector<std::vector<float>>(channels, std::vector<float>(frames, value)),
                  rate);
}

inline std::shared_ptr<const core::AudioClip>
sharedConstantClip(std::size_t channels, std::size_t frames, float value, double rate = kClipRate) {
    return core::makeSharedAudioClip(constantClip(channels, frames, value, rate));
}

} // namespace tk::qel::test
