#pragma once

#include <cstddef>
#include <memory>

#include "dsp/convolution/FftBuffer.h"

namespace tk::dsp {

class SmoothConvolutionWorkspace;

// The smooth convolutions of one signal block with two responses at once
// (the two ears of a binaural source): for each of left and right, the full
// convolution (2T - 1 samples) of the block x in which input sample i meets
// the response
//   h_i = (1 - w_i) h_prev + w_i h_cur,  w_i = i / (T - 1),
// h_prev being the responses of the last call (or of startFrom()).
//
// With b = w x this is x * h_prev + b * (h_cur - h_prev), taken through
// complex transforms of N points (the smallest power of two >= 2T - 1): the
// two responses transform together as left + i right, the block and b come
// from the workspace (one transform of x + i b, shared by every convolution
// of the same block there), and one inverse transform gives both results,
// left in the real part and right in the imaginary part. Three transforms
// per call where separate real ones would take six; the response spectra are
// kept, so the next call glides on from them. The results equal direct
// per-sample mixing within float rounding.
//
// T >= 2 (DspException otherwise). Calls allocate nothing; one thread at a time.
class PairedSmoothConvolution {
public:
    // Starts with a workspace of its own and with silent responses.
    explicit PairedSmoothConvolution(std::size_t blockSize);
    ~PairedSmoothConvolution();
    PairedSmoothConvolution(const PairedSmoothConvolution&) = delete;
    PairedSmoothConvolution& operator=(const PairedSmoothConvolution&) = delete;

    // From the next call on, works in the caller's workspace (of the same
    // block size, else DspException; it must outlive its use). The first
    // call releases the convolution's own workspace.
    void useWorkspace(SmoothConvolutionWorkspace& workspace);

    // The responses (T taps each; right may be null for silence) that the
    // next continueWith() glides from.
    void startFrom(const float* left, const float* right) noexcept;

    // Convolves x (T samples) while the responses glide from the last ones
    // to these (T taps each; right may be null for silence). left() and
    // right() hold the results until the next call.
    void continueWith(const float* x, const float* left, const float* right) noexcept;

    // Where a caller may write the two responses (T taps each) in place of
    // handing them over, so that they go into the transform without a copy;
    // the *Written calls below then take them from there. Valid until the
    // next call of any of these functions or of useWorkspace().
    float* responseInputLeft() noexcept;
    float* responseInputRight() noexcept;
    void startFromWritten() noexcept;
    void continueWithWritten(const float* x) noexcept;

    // 2T - 1 samples each.
    const float* left() const noexcept { return outRe_; }
    const float* right() const noexcept { return outIm_; }
    std::size_t outputLength() const noexcept { return 2 * blockSize_ - 1; }

    // Adds the last call's samples T .. 2T - 2 to this call's first T - 1
    // (zeros before the first call), so that the first T samples of left()
    // and right() are the block's overlap-added output; the rest stays as
    // the next call's tail. At most once per call.
    void addPreviousTail() noexcept;

private:
    // Copies the responses into the workspace's response input.
    void write(const float* left, const float* right) noexcept;

    std::unique_ptr<SmoothConvolutionWorkspace> ownWorkspace_; // until useWorkspace()
    std::size_t blockSize_;
    SmoothConvolutionWorkspace* workspace_;
    FftBuffer storage_;
    // The spectrum of the responses the next call glides from.
    float* previousRe_;
    float* previousIm_;
    float* outRe_;
    float* outIm_;
    // The last call's results, whose tail addPreviousTail() adds.
    float* lastRe_;
    float* lastIm_;
};

} // namespace tk::dsp
