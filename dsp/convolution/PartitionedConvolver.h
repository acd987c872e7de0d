#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tk::dsp {

class RealFft;

// Uniformly partitioned FFT convolution (overlap-add in the frequency domain
// with a frequency-domain delay line), zero latency and unity gain.
//
// The response is cut into partitions of S = the next power of two of the
// block size; each arriving input segment is transformed once (FFT size 2S)
// and kept, and the spectra of the older segments times the later partitions
// are summed once per segment. The part of the current, possibly partial,
// segment is transformed on every call, so each call's own input is included
// in its output (no latency for any call length).
// Reference: W. G. Gardner, "Efficient convolution without input-output
// delay", JAES 43(3), 1995; uniform partitioning as in F. Wefers,
// "Partitioned convolution algorithms for real-time auralization", 2015.
//
// Contract:
// - init() fails (returns false, leaving the convolver empty) only for a block
//   size of 0; a block size above 2^62 throws std::length_error. Trailing response samples with
//   magnitude below 1e-6 are dropped; an empty (or entirely dropped) response gives silence.
// - init() and reset() clear the input history; reset() keeps the response.
// - process() never allocates, locks or throws. init() allocates and plans the
//   FFT: call it where that is allowed, never on the audio thread.
// One instance serves one thread at a time.
class PartitionedConvolver {
public:
    PartitionedConvolver();
    ~PartitionedConvolver();
    PartitionedConvolver(const PartitionedConvolver&) = delete;
    PartitionedConvolver& operator=(const PartitionedConvolver&) = delete;

    bool init(std::size_t blockSize, const float* response, std::size_t length);
    // The same, keeping every sample of the response (for a response that is
    // one part of a longer one, where small samples at its end still count).
    bool initUntrimmed(std::size_t blockSize, const float* response, std::size_t length);
    void reset() noexcept;

    // S for a block size: the next power of two (throws std::length_error
    // above 2^62, where no transform of twice that size could exist).
    static std::size_t partitionSizeFor(std::size_t blockSize);
    // The response's length without its trailing samples below 1e-6 in magnitude.
    static std::size_t trimmedLength(const float* response, std::size_t length) noexcept;

    // output[i] = Σ_k response[k] · x[n + i − k] over everything fed since the
    // last init() or reset(); any length, input and output may not overlap.
    void process(const float* input, float* output, std::size_t length) noexcept;

    // S; 0 before a successful init().
    std::size_t partitionSize() const noexcept { return partitionSize_; }
    // Partitions of the trimmed response; 0 when it is empty.
    std::size_t partitionCount() const noexcept { return partitionCount_; }

private:
    void processSegmentPart(const float* input, float* output, std::size_t count) noexcept;
    void sumOlderSegments() noexcept;

    std::size_t partitionSize_ = 0;
    std::size_t partitionCount_ = 0;
    std::size_t bins_ = 0; // S + 1
    std::unique_ptr<RealFft> fft_;
    // Partition p's spectrum at [p · bins_, (p + 1) · bins_).
    std::vector<float> responseRe_, responseIm_;
    // Ring of the last partitionCount_ input-segment spectra; the newest is at
    // current_, older ones follow at increasing indices (mod count).
    std::vector<float> segmentRe_, segmentIm_;
    std::size_t current_ = 0;
    // Σ over older segments of segment × partition, formed once per segment.
    std::vector<float> olderRe_, olderIm_;
    std::vector<float> sumRe_, sumIm_;
    // 2S: the current segment so far in the first half, zeros in the second.
    std::vector<float> padded_;
    std::vector<float> result_;  // 2S: the inverse transform of the sum
    std::vector<float> overlap_; // S: the second half of the last full segment's result
    std::size_t inputFill_ = 0;
};

} // namespace tk::dsp
