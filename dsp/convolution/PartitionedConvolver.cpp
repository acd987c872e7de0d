/*
 * Convolves a stream with a fixed response by multiplying spectra of equal-sized partitions. The
 * init functions cut and transform the response and build every buffer; process() then splits its
 * input at segment boundaries and hands each piece to processSegmentPart(), which adds the current
 * segment's product to the sum kept by sumOlderSegments(). The fill position and the ring index
 * tie the calls together: the sum is formed at fill zero, and both move on when a segment
 * completes.
 */
#include "dsp/convolution/PartitionedConvolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "dsp/convolution/RealFft.h"
#include "dsp/convolution/SpectrumKernels.h"

namespace tk::dsp {
namespace {

// Samples below this magnitude at the end of a response are dropped.
constexpr float kTrimThreshold = 1e-6f;

} // namespace

// The partition size for a block: the next power of two, with room left for
// the transform of twice that size (larger blocks cannot exist in memory).
std::size_t PartitionedConvolver::partitionSizeFor(std::size_t blockSize) {
    // With a 64-bit size_t this is 2^62, so the doubling below cannot overflow and twice the
    // result still fits.
    constexpr std::size_t kLargest = (std::numeric_limits<std::size_t>::max() >> 2) + 1;
    if (blockSize > kLargest)
        throw std::length_error("PartitionedConvolver: block size too large");
    // A block of 480 gives 512, 512 stays 512, and 0 would give 1.
    std::size_t p = 1;
    while (p < blockSize)
        p <<= 1;
    return p;
}

PartitionedConvolver::PartitionedConvolver() = default;
PartitionedConvolver::~PartitionedConvolver() = default;

bool PartitionedConvolver::init(std::size_t blockSize, const float* response, std::size_t length) {
    return initUntrimmed(blockSize, response, trimmedLength(response, length));
}

std::size_t PartitionedConvolver::trimmedLength(const float* response,
                                                std::size_t length) noexcept {
    // The negated comparison also drops trailing NaN samples, for which >= is false.
    while (length > 0 && !(std::fabs(response[length - 1]) >= kTrimThreshold))
        --length;
    return length;
}

bool PartitionedConvolver::initUntrimmed(std::size_t blockSize, const float* response,
                                         std::size_t length) {
    // Leave the convolver empty first, so that a failure (or an exception
    // from an allocation below) never leaves a half-built state behind.
    partitionSize_ = 0;
    partitionCount_ = 0;
    bins_ = 0;
    inputFill_ = 0;
    current_ = 0;
    if (blockSize == 0)
        return false;

    const std::size_t size = partitionSizeFor(blockSize);
    const std::size_t bins = size + 1;
    // Rounds up: 1000 taps in partitions of 512 make 2, and an empty response makes 0, which
    // process() answers with silence.
    const std::size_t count = (length + size - 1) / size;

    // Two runs of S samples convolve to 2S - 1, so a transform of 2S keeps the circular product
    // from wrapping round.
    auto fft = std::make_unique<RealFft>(2 * size);
    std::vector<float> responseRe(count * bins), responseIm(count * bins);
    {
        std::vector<float> padded(2 * size, 0.0f);
        for (std::size_t p = 0; p < count; ++p) {
            const std::size_t start = p * size;
            const std::size_t n = std::min(size, length - start);
            std::copy(response + start, response + start + n, padded.begin());
            // The buffer is reused, so a short last partition must not keep samples of the one
            // before: with 1000 taps the second copies 488 and clears the rest.
            std::fill(padded.begin() + static_cast<std::ptrdiff_t>(n), padded.end(), 0.0f);
            fft->fft(padded.data(), responseRe.data() + p * bins, responseIm.data() + p * bins);
        }
    }

    std::vector<float> segmentRe(count * bins, 0.0f), segmentIm(count * bins, 0.0f);
    std::vector<float> olderRe(bins, 0.0f), olderIm(bins, 0.0f);
    std::vector<float> sumRe(bins, 0.0f), sumIm(bins, 0.0f);
    std::vector<float> padded(2 * size, 0.0f), result(2 * size, 0.0f), overlap(size, 0.0f);

    // Nothing below throws.
    fft_ = std::move(fft);
    responseRe_.swap(responseRe);
    responseIm_.swap(responseIm);
    segmentRe_.swap(segmentRe);
    segmentIm_.swap(segmentIm);
    olderRe_.swap(olderRe);
    olderIm_.swap(olderIm);
    sumRe_.swap(sumRe);
    sumIm_.swap(sumIm);
    padded_.swap(padded);
    result_.swap(result);
    overlap_.swap(overlap);
    partitionSize_ = size;
    partitionCount_ = count;
    bins_ = bins;
    return true;
}

// The sum and result buffers need no clearing, as each call overwrites them before reading them.
void PartitionedConvolver::reset() noexcept {
    std::fill(segmentRe_.begin(), segmentRe_.end(), 0.0f);
    std::fill(segmentIm_.begin(), segmentIm_.end(), 0.0f);
    std::fill(olderRe_.begin(), olderRe_.end(), 0.0f);
    std::fill(olderIm_.begin(), olderIm_.end(), 0.0f);
    std::fill(padded_.begin(), padded_.end(), 0.0f);
    std::fill(overlap_.begin(), overlap_.end(), 0.0f);
    current_ = 0;
    inputFill_ = 0;
}

void PartitionedConvolver::process(const float* input, float* output, std::size_t length) noexcept {
    if (partitionCount_ == 0) {
        std::fill(output, output + length, 0.0f);
        return;
    }
    std::size_t done = 0;
    while (done < length) {
        // Stops at the segment's end: with S = 512 and 400 samples filled, a call of 300 runs as
        // 112 and then 188.
        const std::size_t n = std::min(length - done, partitionSize_ - inputFill_);
        processSegmentPart(input + done, output + done, n);
        done += n;
    }
}

void PartitionedConvolver::processSegmentPart(const float* input, float* output,
                                              std::size_t count) noexcept {
    const std::size_t size = partitionSize_;
    const std::size_t bins = bins_;
    // The older segments stay fixed until the ring moves, so later calls within the segment reuse
    // this sum.
    if (inputFill_ == 0)
        sumOlderSegments();

    std::copy(input, input + count, padded_.begin() + static_cast<std::ptrdiff_t>(inputFill_));
    float* segRe = segmentRe_.data() + current_ * bins;
    float* segIm = segmentIm_.data() + current_ * bins;
    // Transforms the whole segment so far again, overwriting its own slot; on a segment's first
    // call that slot held the oldest spectrum, which no partition needs any more.
    fft_->fft(padded_.data(), segRe, segIm);

    // Works on a copy, because the older sum must survive for the segment's next call.
    std::copy(olderRe_.begin(), olderRe_.end(), sumRe_.begin());
    std::copy(olderIm_.begin(), olderIm_.end(), sumIm_.begin());
    multiplyAccumulateSpectra(sumRe_.data(), sumIm_.data(), segRe, segIm, responseRe_.data(),
                              responseIm_.data(), bins);
    fft_->ifft(result_.data(), sumRe_.data(), sumIm_.data());

    // Samples before the fill position have already been output, and later input cannot change
    // them.
    const float* fresh = result_.data() + inputFill_;
    const float* carried = overlap_.data() + inputFill_;
    for (std::size_t i = 0; i < count; ++i)
        output[i] = fresh[i] + carried[i];

    inputFill_ += count;
    if (inputFill_ == size) {
        // The segment is complete: its second half carries into the next one,
        // and it becomes the next-older entry of the ring.
        std::copy(result_.begin() + static_cast<std::ptrdiff_t>(size), result_.end(),
                  overlap_.begin());
        // Samples not yet received must read as zero in the next segment's partial transforms.
        std::fill(padded_.begin(), padded_.begin() + static_cast<std::ptrdiff_t>(size), 0.0f);
        inputFill_ = 0;
        // Steps backwards, so with 3 partitions the index runs 0, 2, 1, 0 and the finished segment
        // lies one step above the new current one.
        current_ = (current_ == 0 ? partitionCount_ : current_) - 1;
    }
}

void PartitionedConvolver::sumOlderSegments() noexcept {
    std::fill(olderRe_.begin(), olderRe_.end(), 0.0f);
    std::fill(olderIm_.begin(), olderIm_.end(), 0.0f);
    const std::size_t count = partitionCount_;
    const std::size_t bins = bins_;
    // Partition p meets the segment p steps older, at ring index current + p.
    // One partition at a time: the spectra stream through in memory order.
    for (std::size_t p = 1; p < count; ++p) {
        // Both terms are below count, so one subtraction wraps it: with count 3 and current 2,
        // partition 1 meets slot 0.
        std::size_t s = current_ + p;
        if (s >= count)
            s -= count;
        multiplyAccumulateSpectra(olderRe_.data(), olderIm_.data(), segmentRe_.data() + s * bins,
                                  segmentIm_.data() + s * bins, responseRe_.data() + p * bins,
                                  responseIm_.data() + p * bins, bins);
    }
}

} // namespace tk::dsp
