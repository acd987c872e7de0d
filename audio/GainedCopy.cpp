#include "audio/GainedCopy.h"

#include <algorithm>

namespace tk::qel::audio {

GainedCopy::GainedCopy(std::size_t blockSize)
{
    prepare(blockSize);
}

dsp::BufferView GainedCopy::write(const dsp::BufferView& view, std::size_t offset, std::size_t count,
    std::size_t total, const float* envelope, float gain)
{
    if (left_.size() < total) {
        left_.resize(total);
        right_.resize(total);
    }
    std::fill_n(left_.data(), total, 0.0f);
    std::fill_n(right_.data(), total, 0.0f);
    const float* sourceLeft = view.channels[0];
    const float* sourceRight = view.channels[view.numChannels > 1 ? 1 : 0];
    float* left = left_.data() + offset;
    float* right = right_.data() + offset;
    if (envelope != nullptr) {
        const float* gains = envelope + offset;
        for (std::size_t i = 0; i < count; ++i) {
            left[i] = gain * gains[i] * sourceLeft[i];
            right[i] = gain * gains[i] * sourceRight[i];
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            left[i] = gain * sourceLeft[i];
            right[i] = gain * sourceRight[i];
        }
    }
    dsp::BufferView result;
    result.channels[0] = left_.data();
    result.channels[1] = right_.data();
    result.numChannels = 2;
    result.numFrames = total;
    return result;
}

void GainedCopy::prepare(std::size_t blockSize)
{
    left_.assign(blockSize, 0.0f);
    right_.assign(blockSize, 0.0f);
}

} // namespace tk::qel::audio
