/*
 * Lays a gained slice of audio into an otherwise silent stereo chunk. The two member buffers hold
 * the result and are reused, so the returned view points into them and the next write or prepare
 * replaces what it shows.
 */
#include "audio/GainedCopy.h"

#include <algorithm>

#include "audio/SampleLoops.h"
#include "dsp/base/StereoView.h"

namespace tk::qel::audio {

GainedCopy::GainedCopy(std::size_t blockSize) {
    prepare(blockSize);
}

dsp::BufferView GainedCopy::write(const dsp::BufferView& view, std::size_t offset,
                                  std::size_t count, std::size_t total, const float* envelope,
                                  float gain) {
    // Buffers only grow here; after a larger chunk, old samples may remain past total, outside the
    // returned view.
    if (left_.size() < total) {
        left_.resize(total);
        right_.resize(total);
    }
    // Zeros around the window only: the window itself is overwritten.
    for (float* buffer : {left_.data(), right_.data()}) {
        std::fill_n(buffer, offset, 0.0f);
        std::fill(buffer + offset + count, buffer + total, 0.0f);
    }
    const float* sourceLeft = view.channels[0];
    const float* sourceRight = view.channels[view.numChannels > 1 ? 1 : 0];
    float* left = left_.data() + offset;
    float* right = right_.data() + offset;
    // The envelope is indexed by chunk frame, hence the offset, whereas the source is read from
    // its first frame.
    if (envelope != nullptr) {
        loops::envelopedCopy(sourceLeft, envelope + offset, gain, left, count);
        loops::envelopedCopy(sourceRight, envelope + offset, gain, right, count);
    } else {
        loops::scaledCopy(sourceLeft, gain, left, count);
        loops::scaledCopy(sourceRight, gain, right, count);
    }
    return dsp::stereoView(left_.data(), right_.data(), total);
}

void GainedCopy::prepare(std::size_t blockSize) {
    left_.assign(blockSize, 0.0f);
    right_.assign(blockSize, 0.0f);
}

} // namespace tk::qel::audio
