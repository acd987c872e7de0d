#include "dsp/convolution/SmoothConvolutionProcessor.h"

#include <algorithm>
#include <cstring>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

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

// Blocks of eight bins have a fixed length, which the compiler vectorises.
[[gnu::always_inline]] inline void combineSpectraBody(const float* xRe, const float* xIm,
                                                      const float* bRe, const float* bIm,
                                                      const float* pRe, const float* pIm,
                                                      const float* cRe, const float* cIm,
                                                      float* yRe, float* yIm, std::size_t bins) {
    constexpr std::size_t kChunk = 8;
    std::size_t k = 0;
    for (; k + kChunk <= bins; k += kChunk)
        combineBins(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, k, kChunk);
    combineBins(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, k, bins - k);
}

QEL_SIMD_AVX2 void combineSpectraAvx2(const float* xRe, const float* xIm, const float* bRe,
                                      const float* bIm, const float* pRe, const float* pIm,
                                      const float* cRe, const float* cIm, float* yRe, float* yIm,
                                      std::size_t bins) {
    combineSpectraBody(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, bins);
}

void combineSpectra(const float* xRe, const float* xIm, const float* bRe, const float* bIm,
                    const float* pRe, const float* pIm, const float* cRe, const float* cIm,
                    float* yRe, float* yIm, std::size_t bins) {
    if (simd::hasAvx2())
        return combineSpectraAvx2(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, bins);
    combineSpectraBody(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, bins);
}

// Equal as the previous code compared them (float ==), with a bitwise
// comparison first: equal bits are the usual case and compare fastest.
bool sameSamples(const float* a, const float* b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(float)) == 0 || std::equal(a, a + n, b);
}

} // namespace

SmoothConvolutionProcessor::SmoothConvolutionProcessor(std::size_t blockSize)
    : ownWorkspace_(std::make_unique<SmoothConvolutionWorkspace>(blockSize)) // checks the size
    , blockSize_(blockSize)
    , workspace_(ownWorkspace_.get())
    , previousRe_(workspace_->fft().complexSize())
    , previousIm_(workspace_->fft().complexSize())
    , currentRe_(workspace_->fft().complexSize())
    , currentIm_(workspace_->fft().complexSize())
    , lastCurrent_(blockSize, 0.0f)
    , output_(workspace_->fft().size(), 0.0f) {}

SmoothConvolutionProcessor::~SmoothConvolutionProcessor() = default;

BufferView SmoothConvolutionProcessor::process(const BufferView& input) {
    if (input.numChannels != 3)
        throw DspException("SmoothConvolutionProcessor requires exactly three channels");
    if (input.numFrames != blockSize_)
        throw DspException("SmoothConvolutionProcessor input size does not match block size");
    const std::size_t t = blockSize_;
    const float* previous = input.channels[1];
    const float* current = input.channels[2];

    if (haveLastCurrent_ && sameSamples(previous, lastCurrent_.data(), t)) {
        previousRe_.swap(currentRe_);
        previousIm_.swap(currentIm_);
    } else {
        workspace_->fft().fft(previous, t, previousRe_.data(), previousIm_.data());
    }
    std::copy_n(current, t, lastCurrent_.data());
    haveLastCurrent_ = true;
    return convolve(input.channels[0], current);
}

BufferView SmoothConvolutionProcessor::continueWith(const float* x, const float* current) {
    previousRe_.swap(currentRe_);
    previousIm_.swap(currentIm_);
    // No copy of `current` is kept: a later process() transforms its previous
    // response afresh.
    haveLastCurrent_ = false;
    return convolve(x, current);
}

BufferView SmoothConvolutionProcessor::convolve(const float* x, const float* current) {
    const std::size_t t = blockSize_;
    RealFft& fft = workspace_->fft();
    const SmoothConvolutionWorkspace::SignalSpectra signal = workspace_->signalSpectra(x);
    fft.fft(current, t, currentRe_.data(), currentIm_.data());

    // Y = X H_prev + B (H_cur - H_prev), bin by bin.
    float* yRe = workspace_->resultRe();
    float* yIm = workspace_->resultIm();
    combineSpectra(signal.re, signal.im, signal.weightedRe, signal.weightedIm, previousRe_.data(),
                   previousIm_.data(), currentRe_.data(), currentIm_.data(), yRe, yIm,
                   fft.complexSize());
    fft.ifft(output_.data(), yRe, yIm);
    return monoView(output_.data(), 2 * t - 1);
}

void SmoothConvolutionProcessor::useWorkspace(SmoothConvolutionWorkspace& workspace) {
    if (workspace.blockSize() != blockSize_)
        throw DspException("SmoothConvolutionProcessor workspace does not match block size");
    workspace_ = &workspace;
    ownWorkspace_.reset();
}

} // namespace tk::dsp
