#pragma once

#include <cstddef>
#include <vector>

#include "dsp/ISmoothConvolutionProcessor.h"

namespace tk::dsp {

// Input: exactly three channels of exactly T frames: the signal x, the
// previous response and the current response (T taps each). Output: one
// channel of 2T - 1 samples, the full convolution of the block in which input
// sample i meets the response
//   h_i = (1 - w) h_prev + w h_cur,  w = i / (T - 1),
// mixed exactly as InterpolationProcessor mixes (fma(prev, 1 - w, cur * w)) and
// accumulated with fused multiply-adds in ascending i. The first sample of a
// block is convolved with the previous response, the last with the current one.
//
// The mix is computed inside the convolution's inner loop rather than by a
// mixer object per input sample, so the whole T^2 step runs as one
// vectorised pass (kernels::smoothConvolve); the result is bit for bit the
// same. T >= 2 (DspException otherwise); process() allocates nothing.
class SmoothConvolutionProcessor final : public ISmoothConvolutionProcessor {
public:
    explicit SmoothConvolutionProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;

private:
    std::size_t blockSize_;
    std::vector<float> output_;
};

} // namespace tk::dsp
