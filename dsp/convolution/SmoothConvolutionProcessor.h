#pragma once

#include <cstddef>
#include <vector>

#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/convolution/RealFft.h"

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
//    response on), it serves as that block's previous spectrum;
//  - the spectra of x and b are kept per thread for the last signal block
//    transformed on it (T <= 256): the two ears of a binaural source, and the
//    image sources of the early reflections, convolve the same block one after
//    another on the same thread.
// For T <= 256 the working storage of a call (b, the combined spectrum, the
// FFT's buffers) is the thread's too, shared by all processors there: with
// many sources taking turns, storage of each processor's own would have left
// the caches by its next block.
//
// T >= 2 (DspException otherwise). process() allocates nothing.
class SmoothConvolutionProcessor final : public ISmoothConvolutionProcessor {
public:
    explicit SmoothConvolutionProcessor(std::size_t blockSize);

    BufferView process(const BufferView& input) override;

private:
    std::size_t blockSize_;
    RealFft fft_;
    std::vector<float> weights_;
    // Spectra of x and b, b itself and the combined spectrum, for blocks too
    // long for the thread's shared storage (empty otherwise).
    std::vector<float> signalRe_, signalIm_;
    std::vector<float> weightedRe_, weightedIm_;
    std::vector<float> weighted_; // b; see signalRe_
    std::vector<float> previousRe_, previousIm_;
    std::vector<float> currentRe_, currentIm_;
    std::vector<float> resultRe_, resultIm_; // see signalRe_
    // The current response of the last block, whose spectrum currentRe_/Im_ hold.
    std::vector<float> lastCurrent_;
    bool haveLastCurrent_ = false;
    // FFT size; the first 2T - 1 samples are the output.
    std::vector<float> output_;
};

} // namespace tk::dsp
