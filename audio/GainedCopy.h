#pragma once

#include <cstddef>
#include <vector>

#include "dsp/base/BufferView.h"

namespace tk::qel::audio {

// Places a window of a (one- or two-channel) view at an offset inside a
// zeroed stereo chunk, scaled by a gain and, optionally, per-frame envelope
// gains. [audio thread] allocates nothing for chunks up to the prepared block
// size.
class GainedCopy {
public:
    explicit GainedCopy(std::size_t blockSize);

    // Zeroes `total` frames of both channels, then for i < count writes
    // gain * envelope[offset + i] * view[i] at offset + i (gain alone without
    // an envelope); the right channel reads the view's channel 1, or channel 0
    // of a mono view. Returns two channels of `total` frames, valid until the
    // next call. offset + count must not exceed total.
    dsp::BufferView write(const dsp::BufferView& view, std::size_t offset, std::size_t count,
                          std::size_t total, const float* envelope, float gain);

    void prepare(std::size_t blockSize);

private:
    std::vector<float> left_;
    std::vector<float> right_;
};

} // namespace tk::qel::audio
