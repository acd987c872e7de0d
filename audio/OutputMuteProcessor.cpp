#include "audio/OutputMuteProcessor.h"

#include <algorithm>

namespace tk::qel::audio {

void OutputMuteProcessor::process(float* const* channels, std::size_t channelCount,
                                  std::size_t frameCount) const noexcept {
    if (!muted_)
        return;
    for (std::size_t c = 0; c < channelCount; ++c)
        std::fill(channels[c], channels[c] + frameCount, 0.0f);
}

} // namespace tk::qel::audio
