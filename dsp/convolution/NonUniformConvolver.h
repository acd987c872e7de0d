#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "dsp/convolution/PartitionedConvolver.h"

namespace tk::dsp {

class ConvolverTailStage;

// Non-uniformly partitioned FFT convolution on the calling thread, zero
// latency and unity gain.
//
// The start of the response runs in a uniformly partitioned convolver with
// partitions of S = the next power of two of the block size (the head); the
// rest in levels of partitions growing by a factor of four, each starting
// where its longer output delay allows (see ConvolverTailStage), with their
// work spread over the blocks of their period: long transforms are taken in
// steps (SplitRealFft), one per block, and each level keeps its transforms
// off the blocks where the others take theirs. How many levels a response
// gets comes from a cost model of the transforms and the spectral products:
// the cheapest layout whose heaviest block stays within a small multiple of
// the average one.
//
// Contract (the same as PartitionedConvolver's):
// - init() fails (returns false, leaving the convolver empty) only for a block
//   size of 0; a block size above 2^62 throws std::length_error. Trailing
//   response samples with magnitude below 1e-6 are dropped; an empty (or
//   entirely dropped) response gives silence.
// - init() and reset() clear the input history; reset() keeps the response.
// - process() takes calls of any length; it never allocates, locks or throws.
//   The work is spread evenly for calls of the block size. init() allocates
//   and plans the FFTs: call it where that is allowed, never on the audio
//   thread.
// One instance serves one thread at a time.
class NonUniformConvolver {
public:
    NonUniformConvolver();
    ~NonUniformConvolver();
    NonUniformConvolver(const NonUniformConvolver&) = delete;
    NonUniformConvolver& operator=(const NonUniformConvolver&) = delete;

    bool init(std::size_t blockSize, const float* response, std::size_t length);
    // The same with the levels' partition sizes given (for tests and
    // benchmarks): increasing multiples of the head's partition size, else
    // std::invalid_argument.
    bool init(std::size_t blockSize, const float* response, std::size_t length,
              const std::vector<std::size_t>& levelSizes);
    void reset() noexcept;

    // output[i] = Σ_k response[k] · x[n + i − k] over everything fed since the
    // last init() or reset(); any length, input and output may not overlap.
    void process(const float* input, float* output, std::size_t length) noexcept;

    // S; 0 before a successful init().
    std::size_t headPartitionSize() const noexcept { return tickSize_; }
    // The partition sizes of the levels after the head, shortest first.
    const std::vector<std::size_t>& levelPartitionSizes() const noexcept { return levelSizes_; }

    // The partition sizes of the levels for a trimmed response of `length`
    // samples with head partitions of `headSize` (a power of two).
    static std::vector<std::size_t> planLevels(std::size_t headSize, std::size_t length);

private:
    bool build(std::size_t blockSize, const float* response, std::size_t length,
               const std::vector<std::size_t>* levelSizes);

    PartitionedConvolver head_;
    std::vector<std::unique_ptr<ConvolverTailStage>> levels_;
    std::vector<std::size_t> levelSizes_;
    std::size_t tickSize_ = 0;
    std::size_t tickFill_ = 0;
};

} // namespace tk::dsp
