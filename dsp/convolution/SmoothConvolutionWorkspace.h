#pragma once

#include <cstddef>

#include "dsp/convolution/ComplexFft.h"
#include "dsp/convolution/FftBuffer.h"

namespace tk::dsp {

// Storage for smooth convolutions of one block size T, owned by whoever runs
// them and handed to each convolution with useWorkspace(): the complex FFT
// of N points (the smallest power of two >= 2T - 1), the spectra of the last
// signal block transformed in it and of its weighted copy, and room for the
// transforms of one call.
//
// Convolutions that convolve the same block one after another share one
// workspace, so that the block is transformed once and the storage stays in
// cache: the image sources that one worker of the early reflections renders.
// Reusing a spectrum changes no result: the same samples give the same
// spectrum, bit for bit.
//
// Made before real-time use (the constructor allocates; nothing else does).
// The convolutions that share a workspace must run on one thread at a time.
class SmoothConvolutionWorkspace {
public:
    // T >= 2, else DspException "SmoothConvolutionProcessor requires a block
    // size of at least two".
    explicit SmoothConvolutionWorkspace(std::size_t blockSize);
    SmoothConvolutionWorkspace(const SmoothConvolutionWorkspace&) = delete;
    SmoothConvolutionWorkspace& operator=(const SmoothConvolutionWorkspace&) = delete;

    std::size_t blockSize() const noexcept { return blockSize_; }
    // N, the transform's length.
    std::size_t fftSize() const noexcept { return fft_.size(); }
    const ComplexFft& fft() const noexcept { return fft_; }

    // The full spectra (N bins each, split arrays) of a signal block x (T
    // samples, zero-padded to N) and of b = w x with w_i = i / (T - 1), both
    // scaled by 1 / N, so that an unscaled inverse of their products with
    // unscaled response spectra gives the convolution itself. Both come from
    // one complex transform of x + i b. Transforms x unless the spectra held
    // are of the same samples; the pointers stay valid until the next call.
    struct SignalSpectra {
        const float* re;
        const float* im;
        const float* weightedRe;
        const float* weightedIm;
    };
    SignalSpectra signalSpectra(const float* x) noexcept;

    // Input of a transform of two responses (N values each): a convolution
    // writes its responses into the first T values of each; the rest stays
    // zero. signalSpectra() transforms its block from here too, so a
    // convolution transforms its responses before it asks for the block's
    // spectra.
    float* responseRe() noexcept { return responseRe_; }
    float* responseIm() noexcept { return responseIm_; }
    // Room for one call's response spectrum, N bins each.
    float* responseSpectrumRe() noexcept { return responseSpectrumRe_; }
    float* responseSpectrumIm() noexcept { return responseSpectrumIm_; }
    // Room for one call's combined spectrum, N bins each.
    float* resultRe() noexcept { return resultRe_; }
    float* resultIm() noexcept { return resultIm_; }

private:
    std::size_t blockSize_;
    ComplexFft fft_;
    FftBuffer storage_;
    float* weights_;
    float* signal_; // the block whose spectra are held (T)
    bool holdsSignal_ = false;
    float* spectrumRe_;
    float* spectrumIm_;
    float* weightedRe_;
    float* weightedIm_;
    float* responseRe_;
    float* responseIm_;
    float* responseSpectrumRe_;
    float* responseSpectrumIm_;
    float* resultRe_;
    float* resultIm_;
};

} // namespace tk::dsp
