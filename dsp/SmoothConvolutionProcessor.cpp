/*
 * Convolves a signal block with a response that fades linearly from a previous to a current one
 * over the block. The three input channels are the signal, the previous response and the current
 * response. Everything is combined in the frequency domain, so only one inverse transform is
 * needed. The result is the full convolution of 2 * blockSize - 1 samples, and its tail is not
 * added to the next block here.
 */
#include "dsp/SmoothConvolutionProcessor.h"

#include <algorithm>

#include "dsp/DspException.h"
#include "dsp/MonoView.h"

namespace tk::dsp {
namespace {

std::size_t checkedBlockSize(std::size_t blockSize)
{
    // One sample would make the ramp divide by zero. The check must also come before fftSizeFor(),
    // where a size of 0 wraps around and the doubling would never end.
    if (blockSize < 2)
        throw DspException("SmoothConvolutionProcessor requires a block size of at least two");
    return blockSize;
}

// Smallest power of two that holds a full linear convolution of two blocks.
std::size_t fftSizeFor(std::size_t blockSize)
{
    // A block of 4 gives 7 output samples and so a size of 8; anything shorter would wrap the tail
    // onto the start.
    std::size_t size = 1;
    while (size < 2 * blockSize - 1)
        size *= 2;
    return size;
}

// y[k] = x[k] p[k] + y[k] (c[k] - p[k]) for the complex bins k = first ..
// first + count - 1 of split arrays (y holds the weighted signal's spectrum on
// entry).
[[gnu::always_inline]] inline void combineBins(const float* __restrict xRe, const float* __restrict xIm,
                                               const float* __restrict pRe, const float* __restrict pIm,
                                               const float* __restrict cRe, const float* __restrict cIm,
                                               float* __restrict yRe, float* __restrict yIm, std::size_t first,
                                               std::size_t count)
{
    for (std::size_t k = first; k < first + count; ++k) {
        const float dRe = cRe[k] - pRe[k];
        const float dIm = cIm[k] - pIm[k];
        // Both parts are computed before either is stored, because y is input and output at once.
        const float re = xRe[k] * pRe[k] - xIm[k] * pIm[k] + (yRe[k] * dRe - yIm[k] * dIm);
        const float im = xRe[k] * pIm[k] + xIm[k] * pRe[k] + (yRe[k] * dIm + yIm[k] * dRe);
        yRe[k] = re;
        yIm[k] = im;
    }
}

// Blocks of eight bins have a fixed length, which the compiler vectorises.
void combineSpectra(const float* xRe, const float* xIm, const float* pRe, const float* pIm, const float* cRe,
                    const float* cIm, float* yRe, float* yIm, std::size_t bins)
{
    constexpr std::size_t kChunk = 8;
    std::size_t k = 0;
    for (; k + kChunk <= bins; k += kChunk)
        combineBins(xRe, xIm, pRe, pIm, cRe, cIm, yRe, yIm, k, kChunk);
    // Takes the bins left over, which may be none: 9 bins leave 1.
    combineBins(xRe, xIm, pRe, pIm, cRe, cIm, yRe, yIm, k, bins - k);
}

} // namespace

SmoothConvolutionProcessor::SmoothConvolutionProcessor(std::size_t blockSize)
    : blockSize_(checkedBlockSize(blockSize))
    , fft_(fftSizeFor(blockSize))
    , padded_(fft_.size(), 0.0f)
    , weights_(blockSize)
    , signalRe_(fft_.complexSize()), signalIm_(fft_.complexSize())
    , weightedRe_(fft_.complexSize()), weightedIm_(fft_.complexSize())
    , previousRe_(fft_.complexSize()), previousIm_(fft_.complexSize())
    , currentRe_(fft_.complexSize()), currentIm_(fft_.complexSize())
    , lastCurrent_(blockSize, 0.0f)
    , output_(2 * blockSize - 1, 0.0f)
{
    const float last = static_cast<float>(blockSize - 1);
    // The weights run from 0 to 1 inclusive, so the first input sample meets only the previous
    // response and the last only the current one.
    for (std::size_t i = 0; i < blockSize; ++i)
        weights_[i] = static_cast<float>(i) / last;
}

BufferView SmoothConvolutionProcessor::process(const BufferView& input)
{
    if (input.numChannels != 3)
        throw DspException("SmoothConvolutionProcessor requires exactly three channels");
    if (input.numFrames != blockSize_)
        throw DspException("SmoothConvolutionProcessor input size does not match block size");
    const std::size_t t = blockSize_;
    const float* x = input.channels[0];
    const float* previous = input.channels[1];
    const float* current = input.channels[2];

    transform(x, signalRe_, signalIm_);
    // Only the first half is rewritten: transform() has just zeroed the rest of padded_, and fft()
    // leaves its input as it was. Moving this above the call would lose the weighted samples.
    std::copy_n(x, t, padded_.data());
    for (std::size_t i = 0; i < t; ++i)
        padded_[i] *= weights_[i];
    fft_.fft(padded_.data(), weightedRe_.data(), weightedIm_.data());

    // When the previous response equals the last call's current one, its spectrum is already in
    // the current arrays. Swapping saves a transform, and the stale values that land there are
    // overwritten just below.
    if (haveLastCurrent_ && std::equal(previous, previous + t, lastCurrent_.data())) {
        previousRe_.swap(currentRe_);
        previousIm_.swap(currentIm_);
    } else {
        transform(previous, previousRe_, previousIm_);
    }
    transform(current, currentRe_, currentIm_);
    // Kept as a copy so that the next call can compare contents even if the caller reuses its
    // buffer.
    std::copy_n(current, t, lastCurrent_.data());
    haveLastCurrent_ = true;

    // Y = X H_prev + B (H_cur - H_prev), bin by bin, into the weighted
    // signal's arrays.
    combineSpectra(signalRe_.data(), signalIm_.data(), previousRe_.data(), previousIm_.data(), currentRe_.data(),
                   currentIm_.data(), weightedRe_.data(), weightedIm_.data(), fft_.complexSize());
    // This fills padded_ to its end, which is why transform() clears the tail each time.
    fft_.ifft(padded_.data(), weightedRe_.data(), weightedIm_.data());
    std::copy_n(padded_.data(), output_.size(), output_.data());
    return monoView(output_.data(), output_.size());
}

void SmoothConvolutionProcessor::transform(const float* samples, std::vector<float>& re, std::vector<float>& im)
{
    std::copy_n(samples, blockSize_, padded_.data());
    std::fill(padded_.begin() + static_cast<std::ptrdiff_t>(blockSize_), padded_.end(), 0.0f);
    fft_.fft(padded_.data(), re.data(), im.data());
}

} // namespace tk::dsp
