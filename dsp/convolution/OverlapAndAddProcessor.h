#pragma once

#include <cstddef>
#include <vector>

#include "dsp/convolution/IOverlapAndAddProcessor.h"

namespace tk::dsp {

// Keeps the last S / H + 1 frames of S samples (newest first) and returns
//   out[i] = sum_k frame[k][i + k H],  indices at or above S omitted,
// summed in float for k = 0, 1, ... With H = T and S = 2T - 1 this continues a
// block-wise full convolution: out[i] = newest[i] + previous[i + T].
//
// process() takes exactly one channel of exactly S frames (DspException
// otherwise) and allocates nothing. H must be at least 1 (DspException).
class OverlapAndAddProcessor final : public IOverlapAndAddProcessor {
public:
    OverlapAndAddProcessor(std::size_t hop, std::size_t frameSize);

    BufferView process(const BufferView& input) override;

private:
    std::size_t hop_;
    std::size_t frameSize_;
    std::vector<std::vector<float>> frames_;
    std::vector<float> output_;
};

} // namespace tk::dsp
