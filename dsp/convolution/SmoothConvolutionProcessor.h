#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/convolution/SmoothConvolutionWorkspace.h"

namespace tk::dsp {

// Input: exactly three channels of exactly T frames: the signal x, the
// previous response and the current response (T taps each). Output: one
// channel of 2T - 1 samples, the full convolution of the block in which input
// sample i meets the response
//   h_i = (1 - w_i) h_prev + w_i h_cur,  w_i = i / (T - 1):
// the first sample of a block is convolved with the previous response, the
// last with the current one.
//
// Computed in the frequency domain, where the glide costs no more than two
// fixed responses: with b_i = w_i x_i the output is
//   x * h_prev + b * (h_cur - h_prev)
// (* is linear convolution), taken through real FFTs of the next power of
// two >= 2T - 1. The result equals the direct per-sample mixing within float
// rounding.
//
// Transforms are reused where their input repeats bit for bit, which changes
// no result (the same samples give the same spectrum):
//  - the spectrum of the current response is kept, and when the next block's
//    previous response has the same samples (the source hands its last
//    response on), it serves as that block's previous spectrum; a caller
//    that always hands it on says so with continueWith(), which skips the
//    comparison;
//  - the spectra of x and b are kept in the workspace for the last signal
//    block transformed there (see SmoothConvolutionWorkspace): processors
//    that share a workspace and convolve the same block transform it once.
// A processor starts with a workspace of its own; useWorkspace() hands it
// the caller's instead.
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
    // Transforms `current` and convolves x with the glide from previousRe_/Im_.
    BufferView convolve(const float* x, const float* current);

    std::unique_ptr<SmoothConvolutionWorkspace> ownWorkspace_; // until useWorkspace()
    std::size_t blockSize_;
    SmoothConvolutionWorkspace* workspace_;
    std::vector<float> previousRe_, previousIm_;
    std::vector<float> currentRe_, currentIm_;
    // The current response of the last block, whose spectrum currentRe_/Im_ hold.
    std::vector<float> lastCurrent_;
    bool haveLastCurrent_ = false;
    // FFT size; the first 2T - 1 samples are the output.
    std::vector<float> output_;
};

} // namespace tk::dsp
