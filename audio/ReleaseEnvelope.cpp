/*
 * Writes a block of fade gains, carrying the countdown in remaining_ from one block to the next.
 */
#include "audio/ReleaseEnvelope.h"

#include <algorithm>
#include <cmath>

#include "core/engine/EngineConstants.h"

namespace tk::qel::audio {

ReleaseEnvelope::ReleaseEnvelope(float sampleRate, std::size_t blockSize) {
    prepare(sampleRate, blockSize);
}

const float* ReleaseEnvelope::fill(std::size_t count, std::size_t hold) {
    if (gains_.size() < count)
        gains_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Held frames do not use up the fade, so the ramp starts in full after them.
        if (i < hold) {
            gains_[i] = 1.0f;
        } else if (remaining_ > 0) {
            --remaining_;
            gains_[i] = static_cast<float>(remaining_) / static_cast<float>(length_);
        } else {
            gains_[i] = 0.0f;
        }
    }
    return gains_.data();
}

void ReleaseEnvelope::prepare(float sampleRate, std::size_t blockSize) {
    const float frames = std::floor(sampleRate * core::kReleaseSeconds);
    // At least 1, since fill() divides by it; a length of 1 drops straight to 0.
    length_ = frames >= 1.0f ? static_cast<std::uint64_t>(frames) : 1;
    remaining_ = 0;
    gains_.assign(blockSize, 0.0f);
}

} // namespace tk::qel::audio
