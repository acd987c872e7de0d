#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tk::dsp {

class RealFft;

// One level of a non-uniformly partitioned convolution: a uniformly
// partitioned convolution with partitions of P samples (a multiple of the
// tick, the head's partition size S) whose output runs D = 2P − S samples
// late, so that the work for each input segment can be spread over the P / S
// ticks that follow it instead of falling on one block.
//
// Schedule, for the segment of P input samples that completes at a tick: at
// the first of the following P / S ticks its spectrum is taken (one FFT of
// 2P); the products of the segment spectra with the partitions are spread in
// equal shares of bins over the ticks in between (over all of them when the
// period has fewer than three); at the last tick the sum is
// transformed back and overlap-added, ready exactly when its first output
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
    // partitionSize: a multiple of tickSize.
    ConvolverTailStage(std::size_t partitionSize, std::size_t tickSize, const float* response,
                       std::size_t length);
    ~ConvolverTailStage();
    ConvolverTailStage(const ConvolverTailStage&) = delete;
    ConvolverTailStage& operator=(const ConvolverTailStage&) = delete;

    static std::size_t delay(std::size_t partitionSize, std::size_t tickSize) noexcept {
        return 2 * partitionSize - tickSize;
    }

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
    std::unique_ptr<RealFft> fft_;
    // Partition p's spectrum at [p · bins_, (p + 1) · bins_).
    std::vector<float> responseRe_, responseIm_;
    // Ring of the last count_ segment spectra, the newest at current_, older
    // ones at increasing indices (mod count_).
    std::vector<float> segmentRe_, segmentIm_;
    std::vector<float> sumRe_, sumIm_;
    std::vector<float> input_;  // 2P: the segment being filled, then zeros
    std::vector<float> result_; // 2P: the inverse transform of the sum
    std::vector<float> output_; // P: the output of the current period
    std::vector<float> carry_;  // P: the second half of the last result
    std::size_t current_ = 0;
    std::size_t inputFill_ = 0;
    std::size_t readPos_ = 0;
    std::size_t slot_ = 0; // ticks since reset, mod ticksPerPeriod_
};

} // namespace tk::dsp
