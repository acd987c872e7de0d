#include "dsp/SmoothConvolutionProcessor.h"

#include <algorithm>

#include "dsp/DspException.h"
#include "dsp/MonoView.h"

namespace tk::dsp {
namespace {

std::size_t checkedBlockSize(std::size_t blockSize)
{
    if (blockSize < 2)
        throw DspException("SmoothConvolutionProcessor requires a block size of at least two");
    return blockSize;
}

// Smallest power of two that holds a full linear convolution of two blocks.
std::size_t fftSizeFor(std::size_t blockSize)
{
    std::size_t size = 1;
    while (size < 2 * blockSize - 1)
        size *= 2;
    return size;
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
    std::copy_n(x, t, padded_.data());
    for (std::size_t i = 0; i < t; ++i)
        padded_[i] *= weights_[i];
    fft_.fft(padded_.data(), weightedRe_.data(), weightedIm_.data());

    if (haveLastCurrent_ && std::equal(previous, previous + t, lastCurrent_.data())) {
        previousRe_.swap(currentRe_);
        previousIm_.swap(currentIm_);
    } else {
        transform(previous, previousRe_, previousIm_);
    }
    transform(current, currentRe_, currentIm_);
    std::copy_n(current, t, lastCurrent_.data());
    haveLastCurrent_ = true;

    // Y = X H_prev + B (H_cur - H_prev), bin by bin; the products go to the
    // weighted signal's arrays.
    const std::size_t bins = fft_.complexSize();
    for (std::size_t k = 0; k < bins; ++k) {
        const float dRe = currentRe_[k] - previousRe_[k];
        const float dIm = currentIm_[k] - previousIm_[k];
        const float re = signalRe_[k] * previousRe_[k] - signalIm_[k] * previousIm_[k]
                         + (weightedRe_[k] * dRe - weightedIm_[k] * dIm);
        const float im = signalRe_[k] * previousIm_[k] + signalIm_[k] * previousRe_[k]
                         + (weightedRe_[k] * dIm + weightedIm_[k] * dRe);
        weightedRe_[k] = re;
        weightedIm_[k] = im;
    }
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
