#include "dsp/convolution/SmoothConvolutionProcessor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {
namespace {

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

// Per thread: the spectra of the last signal block x transformed there and of
// its weighted copy b, and the working storage of a call. Fixed storage (no
// allocation, not even on a thread's first use) for blocks of up to kMaxBlock
// samples; processors of larger blocks use their own.
struct ThreadStorage {
    static constexpr std::size_t kMaxBlock = 256;
    static constexpr std::size_t kMaxBins = 2 * kMaxBlock / 2 + 1; // FFT size 2 * kMaxBlock

    std::size_t blockSize = 0; // 0 while empty
    std::array<float, kMaxBlock> signal;
    std::array<float, kMaxBins> signalRe, signalIm, weightedRe, weightedIm;
    // Working storage of one call (b, the combined spectrum and the FFT's
    // buffers), shared by every processor on the thread so that it stays in
    // cache.
    std::array<float, kMaxBlock> weighted;
    std::array<float, kMaxBins> resultRe, resultIm;
    alignas(RealFft::kAlignment) std::array<float, 2 * kMaxBlock> fftTime;
    alignas(RealFft::kAlignment) std::array<float, 2 * kMaxBins> fftFreq;

    bool holds(const float* x, std::size_t t) const noexcept {
        return blockSize == t && std::memcmp(signal.data(), x, t * sizeof(float)) == 0;
    }
};

thread_local ThreadStorage threadStorage;

// y = x p + b (c - p) for the complex bins k = first .. first + count - 1 of
// split arrays.
[[gnu::always_inline]] inline void
combineBins(const float* __restrict xRe, const float* __restrict xIm, const float* __restrict bRe,
            const float* __restrict bIm, const float* __restrict pRe, const float* __restrict pIm,
            const float* __restrict cRe, const float* __restrict cIm, float* __restrict yRe,
            float* __restrict yIm, std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < first + count; ++k) {
        const float dRe = cRe[k] - pRe[k];
        const float dIm = cIm[k] - pIm[k];
        yRe[k] = xRe[k] * pRe[k] - xIm[k] * pIm[k] + (bRe[k] * dRe - bIm[k] * dIm);
        yIm[k] = xRe[k] * pIm[k] + xIm[k] * pRe[k] + (bRe[k] * dIm + bIm[k] * dRe);
    }
}

// Blocks of eight bins have a fixed length, which the compiler vectorises;
// the AVX2 clone does eight bins per operation. No step is fused on either
// path (-ffp-contract=off), so both give the same bits.
__attribute__((target_clones("avx2", "default"))) void
combineSpectra(const float* xRe, const float* xIm, const float* bRe, const float* bIm,
               const float* pRe, const float* pIm, const float* cRe, const float* cIm, float* yRe,
               float* yIm, std::size_t bins) {
    constexpr std::size_t kChunk = 8;
    std::size_t k = 0;
    for (; k + kChunk <= bins; k += kChunk)
        combineBins(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, k, kChunk);
    combineBins(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, k, bins - k);
}

// Equal as the previous code compared them (float ==), with a bitwise
// comparison first: equal bits are the usual case and compare fastest.
bool sameSamples(const float* a, const float* b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(float)) == 0 || std::equal(a, a + n, b);
}

} // namespace

SmoothConvolutionProcessor::SmoothConvolutionProcessor(std::size_t blockSize)
    : blockSize_(checkedBlockSize(blockSize))
    , fft_(fftSizeFor(blockSize))
    , weights_(blockSize)
    , signalRe_(blockSize <= ThreadStorage::kMaxBlock ? 0 : fft_.complexSize())
    , signalIm_(blockSize <= ThreadStorage::kMaxBlock ? 0 : fft_.complexSize())
    , weightedRe_(blockSize <= ThreadStorage::kMaxBlock ? 0 : fft_.complexSize())
    , weightedIm_(blockSize <= ThreadStorage::kMaxBlock ? 0 : fft_.complexSize())
    , weighted_(blockSize <= ThreadStorage::kMaxBlock ? 0 : blockSize)
    , previousRe_(fft_.complexSize())
    , previousIm_(fft_.complexSize())
    , currentRe_(fft_.complexSize())
    , currentIm_(fft_.complexSize())
    , resultRe_(blockSize <= ThreadStorage::kMaxBlock ? 0 : fft_.complexSize())
    , resultIm_(blockSize <= ThreadStorage::kMaxBlock ? 0 : fft_.complexSize())
    , lastCurrent_(blockSize, 0.0f)
    , output_(fft_.size(), 0.0f) {
    const float last = static_cast<float>(blockSize - 1);
    for (std::size_t i = 0; i < blockSize; ++i)
        weights_[i] = static_cast<float>(i) / last;
}

BufferView SmoothConvolutionProcessor::process(const BufferView& input) {
    if (input.numChannels != 3)
        throw DspException("SmoothConvolutionProcessor requires exactly three channels");
    if (input.numFrames != blockSize_)
        throw DspException("SmoothConvolutionProcessor input size does not match block size");
    const std::size_t t = blockSize_;
    const float* x = input.channels[0];
    const float* previous = input.channels[1];
    const float* current = input.channels[2];

    // Storage for the spectra of x, b = w x and the result: this thread's
    // shared storage when the block fits, else the processor's own.
    ThreadStorage& shared = threadStorage;
    const bool fits = t <= ThreadStorage::kMaxBlock;
    float* xRe = fits ? shared.signalRe.data() : signalRe_.data();
    float* xIm = fits ? shared.signalIm.data() : signalIm_.data();
    float* bRe = fits ? shared.weightedRe.data() : weightedRe_.data();
    float* bIm = fits ? shared.weightedIm.data() : weightedIm_.data();
    float* yRe = fits ? shared.resultRe.data() : resultRe_.data();
    float* yIm = fits ? shared.resultIm.data() : resultIm_.data();
    float* b = fits ? shared.weighted.data() : weighted_.data();
    const RealFft::WorkBuffers work =
        fits ? RealFft::WorkBuffers{shared.fftTime.data(), shared.fftFreq.data()}
             : RealFft::WorkBuffers{};

    // The shared spectra of x and b are reused when they are of this block.
    if (!fits || !shared.holds(x, t)) {
        shared.blockSize = 0; // not valid until both spectra are in place
        for (std::size_t i = 0; i < t; ++i)
            b[i] = x[i] * weights_[i];
        fft_.fft(x, t, xRe, xIm, work);
        fft_.fft(b, t, bRe, bIm, work);
        if (fits) {
            std::copy_n(x, t, shared.signal.data());
            shared.blockSize = t;
        }
    }

    if (haveLastCurrent_ && sameSamples(previous, lastCurrent_.data(), t)) {
        previousRe_.swap(currentRe_);
        previousIm_.swap(currentIm_);
    } else {
        fft_.fft(previous, t, previousRe_.data(), previousIm_.data(), work);
    }
    fft_.fft(current, t, currentRe_.data(), currentIm_.data(), work);
    std::copy_n(current, t, lastCurrent_.data());
    haveLastCurrent_ = true;

    // Y = X H_prev + B (H_cur - H_prev), bin by bin.
    combineSpectra(xRe, xIm, bRe, bIm, previousRe_.data(), previousIm_.data(), currentRe_.data(),
                   currentIm_.data(), yRe, yIm, fft_.complexSize());
    fft_.ifft(output_.data(), yRe, yIm, work);
    return monoView(output_.data(), 2 * t - 1);
}

} // namespace tk::dsp
