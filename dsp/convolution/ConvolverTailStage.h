#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tk::dsp {

class SplitRealFft;

// One level of a non-uniformly partitioned convolution: a uniformly
// partitioned convolution with partitions of P samples (a multiple of the
// tick, the head's partition size S) whose output runs D = 2P − S samples
// late, so that the work for each input segment can be spread over the P / S
// ticks that follow it instead of falling on one block.
//
// Schedule, for the segment of P input samples that completes at a tick: over
// the first ticks of the following T = P / S its spectrum is taken (one FFT
// of 2P, cut into steps by SplitRealFft when the period is long enough, one
// step per tick, so that no tick carries a whole long transform); the
// products of the segment spectra with the partitions are spread in equal
// shares of bins over the ticks in between (over all of them when the period
// has fewer than three); over the last ticks the sum is transformed back, one
// step per tick, and overlap-added, ready exactly when its first output
// sample is due. Reference: W. G. Gardner, "Efficient convolution without
// input-output delay", JAES 43(3), 1995 (the non-uniform layout), with the
// work of a level spread over its period as in F. Wefers, "Partitioned
// convolution algorithms for real-time auralization", 2015, ch. 5.
//
// process() and tick() never allocate, lock or throw; the constructor
// allocates and plans the FFT. One instance serves one thread at a time.
class ConvolverTailStage {
public:
    // response: the part of the whole response this level covers, whose first
    // sample sits at delay(partitionSize, tickSize) in the whole response.
    // partitionSize: a multiple of tickSize. phase: the forward steps begin
    // this many ticks into the period (the completed segment kept meanwhile)
    // and the inverse steps end as many ticks before its end (the result
    // kept until then), as far as the period allows, so that levels given
    // different phases take their transforms in different ticks.
    ConvolverTailStage(std::size_t partitionSize, std::size_t tickSize, const float* response,
                       std::size_t length, std::size_t phase = 0);
    ~ConvolverTailStage();
    ConvolverTailStage(const ConvolverTailStage&) = delete;
    ConvolverTailStage& operator=(const ConvolverTailStage&) = delete;

    static std::size_t delay(std::size_t partitionSize, std::size_t tickSize) noexcept {
        return 2 * partitionSize - tickSize;
    }
    // The rows R of the split transform of `size` points for a period of
    // `ticks` ticks: the largest power of two up to ticks / 4 and 16 (beyond,
    // the column sums of each step cost more than the shorter rows save), as
    // long as the rows keep 1024 points or more; 1 (whole transforms) below
    // 4 rows, where a step saves too little. Each direction then takes
    // R / 2 + 1 ticks, and at least a third of the period is left for the
    // products.
    static std::size_t transformRows(std::size_t ticks, std::size_t size) noexcept;

    void reset() noexcept;
    // Takes the next count input samples and adds this level's output for
    // them to output; count never crosses a tick.
    void process(const float* input, float* output, std::size_t count) noexcept;
    // Called after every S samples: this tick's share of the work.
    void tick() noexcept;

private:
    std::size_t size_; // P
    std::size_t ticksPerPeriod_;
    std::size_t count_; // partitions
    std::size_t bins_;  // P + 1
    std::unique_ptr<SplitRealFft> fft_;
    std::size_t steps_; // of each transform direction, one per tick
    // Slots of a period: the forward steps from forwardBegin_, the products
    // over [productsBegin_, productsEnd_), the inverse steps from
    // inverseBegin_; the overlap-add in the last slot.
    std::size_t forwardBegin_ = 0;
    std::size_t productsBegin_ = 0;
    std::size_t productsEnd_ = 0;
    std::size_t inverseBegin_ = 0;
    // Partition p's spectrum at [p · bins_, (p + 1) · bins_), in the split
    // transform's bin layout (as are all spectra here).
    std::vector<float> responseRe_, responseIm_;
    // Ring of the last count_ segment spectra, the newest at current_, older
    // ones at increasing indices (mod count_).
    std::vector<float> segmentRe_, segmentIm_;
    std::vector<float> sumRe_, sumIm_;
    std::vector<float> input_; // 2P: the segment being filled, then zeros
    std::vector<float> held_;  // P: the completed segment, for a forward transform that starts late
    std::vector<float> result_; // 2P: the inverse transform of the sum, until the period ends
    std::vector<float> output_; // P: the output of the current period
    std::vector<float> carry_;  // P: the second half of the last result
    std::size_t current_ = 0;
    std::size_t inputFill_ = 0;
    std::size_t readPos_ = 0;
    std::size_t slot_ = 0; // ticks since reset, mod ticksPerPeriod_
};

} // namespace tk::dsp
