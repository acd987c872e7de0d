#include "dsp/convolution/ConvolverTailStage.h"

#include <algorithm>

#include "dsp/convolution/SpectrumKernels.h"
#include "dsp/convolution/SplitRealFft.h"

namespace tk::dsp {

ConvolverTailStage::ConvolverTailStage(std::size_t partitionSize, std::size_t tickSize,
                                       const float* response, std::size_t length, std::size_t phase)
    : size_(partitionSize)
    , ticksPerPeriod_(partitionSize / tickSize)
    , count_((length + partitionSize - 1) / partitionSize)
    , bins_(partitionSize + 1)
    , fft_(std::make_unique<SplitRealFft>(2 * partitionSize,
                                          transformRows(ticksPerPeriod_, 2 * partitionSize)))
    , steps_(fft_->steps())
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
    fft_->clear();

    // The forward steps follow the completed segment, the inverse steps end
    // before the period does, the products lie between (sharing the edge
    // slots when no slot is free: a tick runs forward, products, inverse in
    // that order).
    const std::size_t t = ticksPerPeriod_;
    while (phase > 0 && 2 * phase + 2 * steps_ > t)
        --phase;
    forwardBegin_ = phase;
    inverseBegin_ = t - phase - steps_;
    productsBegin_ = forwardBegin_ + steps_;
    productsEnd_ = inverseBegin_;
    if (productsBegin_ >= productsEnd_) {
        productsBegin_ = forwardBegin_ + steps_ - 1;
        productsEnd_ = inverseBegin_ + 1;
    }
    if (phase > 0)
        held_.assign(size_, 0.0f);
}

ConvolverTailStage::~ConvolverTailStage() = default;

std::size_t ConvolverTailStage::transformRows(std::size_t ticks, std::size_t size) noexcept {
    constexpr std::size_t kMostRows = 16;
    constexpr std::size_t kShortestRow = 1024;
    std::size_t rows = 1;
    while (2 * rows <= kMostRows && 2 * rows * 4 <= ticks && size / (2 * rows) >= kShortestRow)
        rows *= 2;
    return rows < 4 ? 1 : rows;
}

void ConvolverTailStage::reset() noexcept {
    std::fill(segmentRe_.begin(), segmentRe_.end(), 0.0f);
    std::fill(segmentIm_.begin(), segmentIm_.end(), 0.0f);
    std::fill(sumRe_.begin(), sumRe_.end(), 0.0f);
    std::fill(sumIm_.begin(), sumIm_.end(), 0.0f);
    std::fill(input_.begin(), input_.end(), 0.0f);
    std::fill(output_.begin(), output_.end(), 0.0f);
    std::fill(carry_.begin(), carry_.end(), 0.0f);
    std::fill(held_.begin(), held_.end(), 0.0f);
    std::fill(result_.begin(), result_.end(), 0.0f);
    fft_->clear();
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
        if (!held_.empty())
            std::copy_n(input_.begin(), size_, held_.begin());
        inputFill_ = 0;
        std::fill(sumRe_.begin(), sumRe_.end(), 0.0f);
        std::fill(sumIm_.begin(), sumIm_.end(), 0.0f);
    }
    // The forward transform's steps read the segment only in their first.
    if (slot >= forwardBegin_ && slot < forwardBegin_ + steps_)
        fft_->forwardStep(slot - forwardBegin_, held_.empty() ? input_.data() : held_.data(),
                          segmentRe_.data() + current_ * bins, segmentIm_.data() + current_ * bins);

    // This tick's share of the products: bins [begin, end) of the
    // partitions laid end to end; partition p meets the segment p steps older.
    if (slot >= productsBegin_ && slot < productsEnd_) {
        const std::size_t share = slot - productsBegin_;
        const std::size_t shares = productsEnd_ - productsBegin_;
        const std::size_t total = count_ * bins;
        std::size_t at = total * share / shares;
        const std::size_t end = total * (share + 1) / shares;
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
    }

    if (slot >= inverseBegin_ && slot < inverseBegin_ + steps_)
        fft_->inverseStep(slot - inverseBegin_, result_.data(), sumRe_.data(), sumIm_.data());
    if (slot + 1 == ticksPerPeriod_) {
        for (std::size_t i = 0; i < size_; ++i)
            output_[i] = result_[i] + carry_[i];
        std::copy(result_.begin() + static_cast<std::ptrdiff_t>(size_), result_.end(),
                  carry_.begin());
        readPos_ = 0;
    }
}

} // namespace tk::dsp
