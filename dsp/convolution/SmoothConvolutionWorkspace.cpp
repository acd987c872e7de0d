#include "dsp/convolution/SmoothConvolutionWorkspace.h"

#include <algorithm>
#include <cstring>

#include "dsp/base/DspException.h"

namespace tk::dsp {
namespace {

// Made before anything else of a processor, so that this is the check that
// refuses a processor's block size too.
std::size_t checkedBlockSize(std::size_t blockSize) {
    if (blockSize < 2)
        throw DspException("SmoothConvolutionProcessor requires a block size of at least two");
    return blockSize;
}

// Smallest power of two that holds a full linear convolution of two blocks.
std::size_t fftSizeFor(std::size_t blockSize) {
    std::size_t size = 1;
    while (size < 2 * blockSize - 1)
        size *= 2;
    return size;
}

} // namespace

SmoothConvolutionWorkspace::SmoothConvolutionWorkspace(std::size_t blockSize)
    : blockSize_(checkedBlockSize(blockSize))
    , fft_(fftSizeFor(blockSize))
    , weights_(blockSize)
    , signal_(blockSize, 0.0f)
    , weighted_(blockSize, 0.0f)
    , signalRe_(fft_.complexSize())
    , signalIm_(fft_.complexSize())
    , weightedRe_(fft_.complexSize())
    , weightedIm_(fft_.complexSize())
    , resultRe_(fft_.complexSize())
    , resultIm_(fft_.complexSize()) {
    const float last = static_cast<float>(blockSize - 1);
    for (std::size_t i = 0; i < blockSize; ++i)
        weights_[i] = static_cast<float>(i) / last;
}

SmoothConvolutionWorkspace::SignalSpectra
SmoothConvolutionWorkspace::signalSpectra(const float* x) noexcept {
    const std::size_t t = blockSize_;
    if (!holdsSignal_ || std::memcmp(signal_.data(), x, t * sizeof(float)) != 0) {
        for (std::size_t i = 0; i < t; ++i)
            weighted_[i] = x[i] * weights_[i];
        fft_.fft(x, t, signalRe_.data(), signalIm_.data());
        fft_.fft(weighted_.data(), t, weightedRe_.data(), weightedIm_.data());
        std::copy_n(x, t, signal_.data());
        holdsSignal_ = true;
    }
    return {signalRe_.data(), signalIm_.data(), weightedRe_.data(), weightedIm_.data()};
}

} // namespace tk::dsp
