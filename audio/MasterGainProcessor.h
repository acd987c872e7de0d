#pragma once

#include <cstddef>

namespace tk::qel::audio {

// The engine's master gain: one linear factor over every output channel, no
// smoothing. Audio thread (or the preparing thread while no block runs).
class MasterGainProcessor {
public:
    // [audio thread] From a MasterGain command.
    void applyGain(float gain) noexcept { gain_ = gain; }
    // [audio thread] Multiplies every sample of the first channelCount
    // channels by the gain.
    void process(float* const* channels, std::size_t channelCount,
                 std::size_t frameCount) const noexcept;

private:
    float gain_ = 1.0f;
};

} // namespace tk::qel::audio
