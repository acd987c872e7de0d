/*
 * Scales the output in place by the gain last applied; the factor starts at 1, which leaves
 * samples unchanged.
 */
#include "audio/MasterGainProcessor.h"

namespace tk::qel::audio {

void MasterGainProcessor::process(float* const* channels, std::size_t channelCount,
                                  std::size_t frameCount) const noexcept {
    for (std::size_t c = 0; c < channelCount; ++c) {
        float* samples = channels[c];
        for (std::size_t i = 0; i < frameCount; ++i)
            samples[i] *= gain_;
    }
}

} // namespace tk::qel::audio
