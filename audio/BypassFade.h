#pragma once

#include <cstddef>

namespace tk::qel::audio {

// The host's bypass, switched without a click: the output's gain runs down to
// 0 when a bypass starts and back up to 1 when it ends, in equal steps over
// the release's length (core::kReleaseSeconds at the host's rate, as a
// stopping player fades), from wherever it stands when the switch comes. At
// 0 the output is silent; at 1 it is left as it is. [audio thread] (or the
// preparing thread while no block runs); allocates, locks and throws nothing.
class BypassFade {
public:
    // Fades the block's channels towards the bypass given (`bypassed` true:
    // silence) at `hostRate`; a rate that is not a finite positive number
    // switches at once.
    void process(float* const* channels, std::size_t channelCount, std::size_t frameCount,
                 bool bypassed, double hostRate) noexcept;
    // The gain of the last frame processed (1 before any).
    float gain() const noexcept { return gain_; }

private:
    float gain_ = 1.0f;
};

} // namespace tk::qel::audio
