#pragma once

#include <cstddef>
#include <vector>

#include "dsp/convolution/RealFft.h"

namespace tk::dsp {

// Storage for smooth convolutions of one block size T, owned by whoever runs
// them and handed to each processor with useWorkspace(): the FFT with its
// working buffers, the spectra of the last signal block transformed in it and
// of its weighted copy, and the combined spectrum of one call.
//
// Processors that convolve the same block one after another share one
// workspace, so that the block is transformed once and the storage stays in
// cache: the two ears of a binaural source, and the image sources that one
// worker of the early reflections renders. Reusing a spectrum changes no
// result: the same samples give the same spectrum, bit for bit.
//
// Made before real-time use (the constructor allocates; nothing else does).
// The processors that share a workspace must run on one thread at a time.
class SmoothConvolutionWorkspace {
public:
    // T >= 2, else DspException "SmoothConvolutionProcessor requires a block
    // size of at least two".
    explicit SmoothConvolutionWorkspace(std::size_t blockSize);
    SmoothConvolutionWorkspace(const SmoothConvolutionWorkspace&) = delete;
    SmoothConvolutionWorkspace& operator=(const SmoothConvolutionWorkspace&) = delete;

    std::size_t blockSize() const noexcept { return blockSize_; }

    // The transform of the smallest power of two >= 2T - 1.
    RealFft& fft() noexcept { return fft_; }

    // The spectra of a signal block x (T samples) and of b = w x with
    // w_i = i / (T - 1), each fft().complexSize() bins in split arrays.
    struct SignalSpectra {
        const float* re;
        const float* im;
        const float* weightedRe;
        const float* weightedIm;
    };
    // Transforms x and b unless the spectra held are of the same samples.
    // The pointers stay valid until the next call.
    SignalSpectra signalSpectra(const float* x) noexcept;

    // Room for one call's combined spectrum, fft().complexSize() bins each.
    float* resultRe() noexcept { return resultRe_.data(); }
    float* resultIm() noexcept { return resultIm_.data(); }

private:
    std::size_t blockSize_;
    RealFft fft_;
    std::vector<float> weights_;
    std::vector<float> signal_; // the block whose spectra are held
    bool holdsSignal_ = false;
    std::vector<float> weighted_;
    std::vector<float> signalRe_, signalIm_;
    std::vector<float> weightedRe_, weightedIm_;
    std::vector<float> resultRe_, resultIm_;
};

} // namespace tk::dsp
