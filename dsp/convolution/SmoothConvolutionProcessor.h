#pragma once

#include <cstddef>
#include <vector>

#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/convolution/PairedSmoothConvolution.h"

namespace tk::dsp {

// Input: exactly three channels of exactly T frames: the signal x, the
// previous response and the current response (T taps each). Output: one
// channel of 2T - 1 samples, the full convolution of the block in which input
// sample i meets the response
//   h_i = (1 - w_i) h_prev + w_i h_cur,  w_i = i / (T - 1):
// the first sample of a block is convolved with the previous response, the
// last with the current one.
//
// Computed as one side of a PairedSmoothConvolution (the other side silent),
// which see for the method; equal to the direct per-sample mixing within
// float rounding. When process() is handed, as its previous response, the
// samples of the last call's current response (a source that hands its last
// response on), the kept spectrum serves; a caller that always hands it on
// says so with continueWith(), which skips the comparison. A processor
// starts with a workspace of its own; useWorkspace() hands it the caller's
// instead (see SmoothConvolutionWorkspace).
//
// T >= 2 (DspException otherwise). process() allocates nothing.
class SmoothConvolutionProcessor final : public ISmoothConvolutionProcessor {
public:
    explicit SmoothConvolutionProcessor(std::size_t blockSize);
    ~SmoothConvolutionProcessor() override;

    BufferView process(const BufferView& input) override;
    BufferView continueWith(const float* x, const float* current) override;
    void useWorkspace(SmoothConvolutionWorkspace& workspace) override;

private:
    PairedSmoothConvolution convolution_;
    std::size_t blockSize_;
    // The current response of the last block, whose spectrum the convolution
    // keeps.
    std::vector<float> lastCurrent_;
    bool haveLastCurrent_ = false;
};

} // namespace tk::dsp
