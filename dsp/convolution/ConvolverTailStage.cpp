#include "dsp/convolution/ConvolverTailStage.h"

#include <algorithm>

#include "dsp/convolution/RealFft.h"
#include "dsp/convolution/SpectrumKernels.h"

namespace tk::dsp {

ConvolverTailStage::ConvolverTailStage(std::size_t partitionSize, std::size_t tickSize,
                                       const float* response, std::size_t length)
    : size_(partitionSize)
    , ticksPerPeriod_(partitionSize / tickSize)
    , count_((length + partitionSize - 1) / partitionSize)
    , bins_(partitionSize + 1)
    , fft_(std::make_unique<RealFft>(2 * partitionSize))
    , responseRe_(count_ * bins_)
    , responseIm_(count_ * bins_)
    , segmentRe_(count_ * bins_, 0.0f)
    , segmentIm_(count_ * bins_, 0.0f)
    , sumRe_(bins_, 0.0f)
    , sumIm_(bins_, 0.0f)
    , input_(2 * partitionSize, 0.0f)
    , result_(2 * partitionSize, 0.0f)
    , output_(partitionSize, 0.0f)
    , carry_(partitionSize, 0.0f) {
    for (std::size_t p = 0; p < count_; ++p) {
        const std::size_t start = p * size_;
        fft_->fft(response + start, std::min(size_, length - start), responseRe_.data() + p * bins_,
                  responseIm_.data() + p * bins_);
    }
}

ConvolverTailStage::~ConvolverTailStage() = default;

void ConvolverTailStage::reset() noexcept {
    std::fill(segmentRe_.begin(), segmentRe_.end(), 0.0f);
    std::fill(segmentIm_.begin(), segmentIm_.end(), 0.0f);
    std::fill(sumRe_.begin(), sumRe_.end(), 0.0f);
    std::fill(sumIm_.begin(), sumIm_.end(), 0.0f);
    std::fill(input_.begin(), input_.end(), 0.0f);
    std::fill(output_.begin(), output_.end(), 0.0f);
    std::fill(carry_.begin(), carry_.end(), 0.0f);
    current_ = 0;
    inputFill_ = 0;
    readPos_ = 0;
    slot_ = 0;
}

void ConvolverTailStage::process(const float* input, float* output, std::size_t count) noexcept {
    std::copy(input, input + count, input_.begin() + static_cast<std::ptrdiff_t>(inputFill_));
    inputFill_ += count;
    // Before the first period ends the output holds zeros, and any position
    // reads them; later a period ends every P samples, exactly when readPos_
    // reaches P.
    if (readPos_ == size_)
        readPos_ = 0;
    const float* from = output_.data() + readPos_;
    for (std::size_t i = 0; i < count; ++i)
        output[i] += from[i];
    readPos_ += count;
}

void ConvolverTailStage::tick() noexcept {
    slot_ = slot_ + 1 == ticksPerPeriod_ ? 0 : slot_ + 1;
    const std::size_t slot = slot_;
    const std::size_t bins = bins_;
    if (slot == 0) {
        // A segment is complete: it becomes the newest entry of the ring,
        // displacing one that no partition needs any more.
        current_ = (current_ == 0 ? count_ : current_) - 1;
        fft_->fft(input_.data(), segmentRe_.data() + current_ * bins,
                  segmentIm_.data() + current_ * bins);
        inputFill_ = 0;
        std::fill(sumRe_.begin(), sumRe_.end(), 0.0f);
        std::fill(sumIm_.begin(), sumIm_.end(), 0.0f);
    }

    // This tick's share of the products: bins [begin, end) of the
    // partitions laid end to end; partition p meets the segment p steps older.
    // With three ticks or more to the period, the ticks of the forward and
    // the inverse transform take no share.
    const std::size_t lead = ticksPerPeriod_ >= 3 ? 1 : 0;
    const std::size_t shares = ticksPerPeriod_ - 2 * lead;
    const std::size_t share = slot - lead; // wraps for slot 0 when lead is 1
    const std::size_t total = count_ * bins;
    std::size_t at = share < shares ? total * share / shares : 0;
    const std::size_t end = share < shares ? total * (share + 1) / shares : 0;
    while (at < end) {
        const std::size_t p = at / bins;
        const std::size_t first = at - p * bins;
        const std::size_t n = std::min(bins - first, end - at);
        std::size_t s = current_ + p;
        if (s >= count_)
            s -= count_;
        multiplyAccumulateSpectra(
            sumRe_.data() + first, sumIm_.data() + first, segmentRe_.data() + s * bins + first,
            segmentIm_.data() + s * bins + first, responseRe_.data() + p * bins + first,
            responseIm_.data() + p * bins + first, n);
        at += n;
    }

    if (slot + 1 == ticksPerPeriod_) {
        fft_->ifft(result_.data(), sumRe_.data(), sumIm_.data());
        for (std::size_t i = 0; i < size_; ++i)
            output_[i] = result_[i] + carry_[i];
        std::copy(result_.begin() + static_cast<std::ptrdiff_t>(size_), result_.end(),
                  carry_.begin());
        readPos_ = 0;
    }
}

} // namespace tk::dsp
