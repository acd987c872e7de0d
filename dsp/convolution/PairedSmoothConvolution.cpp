#include "dsp/convolution/PairedSmoothConvolution.h"

#include <algorithm>
#include <utility>

#include "dsp/base/BlockArithmetic.h"
#include "dsp/base/DspException.h"
#include "dsp/convolution/SmoothConvolutionWorkspace.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

// y = x p + b (c - p) for the complex bins k = first .. first + count - 1 of
// split arrays; then p = c (each bin's p is read before it is replaced), so
// that the current responses' spectrum is the next call's previous one
// without a copy of its own.
[[gnu::always_inline]] inline void
combineBins(const float* __restrict xRe, const float* __restrict xIm, const float* __restrict bRe,
            const float* __restrict bIm, float* __restrict pRe, float* __restrict pIm,
            const float* __restrict cRe, const float* __restrict cIm, float* __restrict yRe,
            float* __restrict yIm, std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < first + count; ++k) {
        const float dRe = cRe[k] - pRe[k];
        const float dIm = cIm[k] - pIm[k];
        yRe[k] = xRe[k] * pRe[k] - xIm[k] * pIm[k] + (bRe[k] * dRe - bIm[k] * dIm);
        yIm[k] = xRe[k] * pIm[k] + xIm[k] * pRe[k] + (bRe[k] * dIm + bIm[k] * dRe);
        pRe[k] = cRe[k];
        pIm[k] = cIm[k];
    }
}

// Blocks of eight bins have a fixed length, which the compiler vectorises.
[[gnu::always_inline]] inline void combineSpectraBody(const float* xRe, const float* xIm,
                                                      const float* bRe, const float* bIm,
                                                      float* pRe, float* pIm, const float* cRe,
                                                      const float* cIm, float* yRe, float* yIm,
                                                      std::size_t bins) {
    constexpr std::size_t kBinChunk = 8;
    std::size_t k = 0;
    for (; k + kBinChunk <= bins; k += kBinChunk)
        combineBins(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, k, kBinChunk);
    combineBins(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, k, bins - k);
}

QEL_SIMD_AVX2 void combineSpectraAvx2(const float* xRe, const float* xIm, const float* bRe,
                                      const float* bIm, float* pRe, float* pIm, const float* cRe,
                                      const float* cIm, float* yRe, float* yIm, std::size_t bins) {
    combineSpectraBody(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, bins);
}

void combineSpectra(const float* xRe, const float* xIm, const float* bRe, const float* bIm,
                    float* pRe, float* pIm, const float* cRe, const float* cIm, float* yRe,
                    float* yIm, std::size_t bins) {
    if (simd::hasAvx2())
        return combineSpectraAvx2(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, bins);
    combineSpectraBody(xRe, xIm, bRe, bIm, pRe, pIm, cRe, cIm, yRe, yIm, bins);
}

} // namespace

PairedSmoothConvolution::PairedSmoothConvolution(std::size_t blockSize)
    : ownWorkspace_(std::make_unique<SmoothConvolutionWorkspace>(blockSize)) // checks the size
    , blockSize_(blockSize)
    , workspace_(ownWorkspace_.get())
    , storage_(6 * workspace_->fftSize()) {
    const std::size_t n = workspace_->fftSize();
    previousRe_ = storage_.data();
    previousIm_ = previousRe_ + n;
    outRe_ = previousIm_ + n;
    outIm_ = outRe_ + n;
    lastRe_ = outIm_ + n;
    lastIm_ = lastRe_ + n;
}

PairedSmoothConvolution::~PairedSmoothConvolution() = default;

void PairedSmoothConvolution::useWorkspace(SmoothConvolutionWorkspace& workspace) {
    if (workspace.blockSize() != blockSize_)
        throw DspException("SmoothConvolutionProcessor workspace does not match block size");
    workspace_ = &workspace;
    ownWorkspace_.reset();
}

void PairedSmoothConvolution::addPreviousTail() noexcept {
    const std::size_t t = blockSize_;
    addInto(lastRe_ + t, outRe_, t - 1);
    addInto(lastIm_ + t, outIm_, t - 1);
}

float* PairedSmoothConvolution::responseInputLeft() noexcept {
    return workspace_->responseRe();
}

float* PairedSmoothConvolution::responseInputRight() noexcept {
    return workspace_->responseIm();
}

void PairedSmoothConvolution::write(const float* left, const float* right) noexcept {
    // Only the first T values of the workspace's response input are ever
    // written: the zero padding stays.
    std::copy_n(left, blockSize_, responseInputLeft());
    if (right != nullptr)
        std::copy_n(right, blockSize_, responseInputRight());
    else
        std::fill_n(responseInputRight(), blockSize_, 0.0f);
}

void PairedSmoothConvolution::startFrom(const float* left, const float* right) noexcept {
    write(left, right);
    startFromWritten();
}

void PairedSmoothConvolution::continueWith(const float* x, const float* left,
                                           const float* right) noexcept {
    write(left, right);
    continueWithWritten(x);
}

void PairedSmoothConvolution::startFromWritten() noexcept {
    workspace_->fft().forward(responseInputLeft(), responseInputRight(), previousRe_, previousIm_);
}

void PairedSmoothConvolution::continueWithWritten(const float* x) noexcept {
    // The responses are transformed before the block, which the workspace
    // transforms from the same input. Their spectrum goes to the workspace,
    // which the convolutions sharing it keep in cache, and only the
    // combination below moves it into this convolution's own memory.
    float* currentRe = workspace_->responseSpectrumRe();
    float* currentIm = workspace_->responseSpectrumIm();
    workspace_->fft().forward(responseInputLeft(), responseInputRight(), currentRe, currentIm);
    const SmoothConvolutionWorkspace::SignalSpectra signal = workspace_->signalSpectra(x);

    // Y = X H_prev + B (H_cur - H_prev), bin by bin over the whole spectrum
    // (the packed responses have no conjugate symmetry); H_prev becomes
    // H_cur, the next call's previous responses.
    float* yRe = workspace_->resultRe();
    float* yIm = workspace_->resultIm();
    combineSpectra(signal.re, signal.im, signal.weightedRe, signal.weightedIm, previousRe_,
                   previousIm_, currentRe, currentIm, yRe, yIm, workspace_->fftSize());
    // The last results move aside, so that their tail is still there.
    std::swap(lastRe_, outRe_);
    std::swap(lastIm_, outIm_);
    workspace_->fft().inverse(yRe, yIm, outRe_, outIm_);
}

} // namespace tk::dsp
