#include "dsp/convolution/NonUniformConvolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dsp/convolution/ConvolverTailStage.h"

namespace tk::dsp {
namespace {

// Each level's partitions are this many times the previous level's.
constexpr std::size_t kGrowth = 4;
// No partition beyond this: larger transforms gain little and cost memory.
constexpr std::size_t kLargestPartition = 65536;
// The heaviest block may cost at most this many times the average one.
constexpr double kWorstToMean = 3.0;

// A rough cost, in nanoseconds on a current x86 core, of a real FFT of n points
// (from 16384 points on, the transform no longer fits the faster caches) and
// of one complex product summed into a bin (memory bound for long responses).
double transformCost(std::size_t n) {
    const double perButterfly = n < 16384 ? 0.09 : 0.17;
    return perButterfly * static_cast<double>(n) * std::log2(static_cast<double>(n));
}
// Beyond about a megabyte of spectra (segments and partitions together) the
// products wait for memory.
double productCost(double parts, std::size_t bins) {
    return parts * double(bins) * 16.0 < 1048576.0 ? 0.3 : 0.8;
}
constexpr double kSampleCost = 0.2; // copies and sums per sample and level
// A transform taken in steps costs about this many times the whole one (the
// column sums and twiddles of every step against rows that fit the caches).
constexpr double kSplitOverhead = 1.2;

struct Layout {
    double mean = 0.0;  // per tick
    double worst = 0.0; // the heaviest tick
};

// The cost of a head of partitions S followed by levels of `sizes`. The
// levels take their transforms in different ticks (see the phases in
// build()), so the heaviest tick carries one level's heaviest share and the
// others' products.
Layout costOf(std::size_t headSize, const std::vector<std::size_t>& sizes, std::size_t length) {
    Layout cost;
    const std::size_t headEnd =
        sizes.empty() ? length
                      : std::min(length, ConvolverTailStage::delay(sizes.front(), headSize));
    const double headParts = std::ceil(double(headEnd) / double(headSize));
    const double head = 2.0 * transformCost(2 * headSize) +
                        headParts * double(headSize + 1) * productCost(headParts, headSize + 1) +
                        double(headSize) * kSampleCost;
    cost.mean = head;
    cost.worst = head;
    double heaviestExtra = 0.0;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const std::size_t p = sizes[k];
        const std::size_t begin = ConvolverTailStage::delay(p, headSize);
        const std::size_t end =
            k + 1 < sizes.size()
                ? std::min(length, ConvolverTailStage::delay(sizes[k + 1], headSize))
                : length;
        const double parts = std::ceil(double(end - begin) / double(p));
        const std::size_t ticks = p / headSize;
        const double products = parts * double(p + 1) * productCost(parts, p + 1);
        const std::size_t rows = ConvolverTailStage::transformRows(ticks, 2 * p);
        const std::size_t rowSteps = rows / 2 + 1;
        const double steps = rows == 1 ? 1.0 : double(rowSteps);
        const double whole = transformCost(2 * p);
        const double transforms = 2.0 * whole * (rows == 1 ? 1.0 : kSplitOverhead);
        const double step = rows == 1 ? whole : kSplitOverhead * whole / steps;
        // Ticks that share the products (the transforms' ticks too when the
        // period leaves none free).
        const bool sharing = 2.0 * steps + 1.0 > double(ticks);
        const double shared = sharing ? double(ticks) : double(ticks) - 2.0 * steps;
        const double share = products / shared;
        const double samples = 2.0 * double(headSize) * kSampleCost;
        cost.mean += (products + transforms) / double(ticks) + samples;
        cost.worst += share + samples;
        heaviestExtra = std::max(heaviestExtra, sharing ? step : std::max(0.0, step - share));
    }
    cost.worst += heaviestExtra;
    return cost;
}

} // namespace

std::vector<std::size_t> NonUniformConvolver::planLevels(std::size_t headSize, std::size_t length) {
    std::vector<std::size_t> best, sizes;
    double bestMean = costOf(headSize, sizes, length).mean;
    for (std::size_t p = headSize * kGrowth;
         p <= kLargestPartition && ConvolverTailStage::delay(p, headSize) < length; p *= kGrowth) {
        sizes.push_back(p);
        const Layout cost = costOf(headSize, sizes, length);
        if (cost.mean < bestMean && cost.worst <= kWorstToMean * cost.mean) {
            best = sizes;
            bestMean = cost.mean;
        }
    }
    return best;
}

NonUniformConvolver::NonUniformConvolver() = default;
NonUniformConvolver::~NonUniformConvolver() = default;

bool NonUniformConvolver::init(std::size_t blockSize, const float* response, std::size_t length) {
    return build(blockSize, response, length, nullptr);
}

bool NonUniformConvolver::init(std::size_t blockSize, const float* response, std::size_t length,
                               const std::vector<std::size_t>& levelSizes) {
    return build(blockSize, response, length, &levelSizes);
}

bool NonUniformConvolver::build(std::size_t blockSize, const float* response, std::size_t length,
                                const std::vector<std::size_t>* levelSizes) {
    // Leave the convolver empty first, so that a failure (or an exception
    // from an allocation below) never leaves a half-built state behind.
    levels_.clear();
    levelSizes_.clear();
    tickSize_ = 0;
    tickFill_ = 0;
    if (blockSize == 0) {
        head_.init(0, nullptr, 0);
        return false;
    }
    length = PartitionedConvolver::trimmedLength(response, length);

    const std::size_t headSize = PartitionedConvolver::partitionSizeFor(blockSize);
    std::vector<std::size_t> sizes = levelSizes ? *levelSizes : planLevels(headSize, length);
    for (std::size_t k = 0; k < sizes.size(); ++k)
        if (sizes[k] % headSize != 0 || sizes[k] <= (k == 0 ? 0 : sizes[k - 1]))
            throw std::invalid_argument(
                "NonUniformConvolver: level sizes must be increasing multiples of the head's");
    // Levels that would start after the response's end stay out.
    while (!sizes.empty() && ConvolverTailStage::delay(sizes.back(), headSize) >= length)
        sizes.pop_back();

    std::vector<std::unique_ptr<ConvolverTailStage>> levels;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const std::size_t begin = ConvolverTailStage::delay(sizes[k], headSize);
        const std::size_t end =
            k + 1 < sizes.size() ? ConvolverTailStage::delay(sizes[k + 1], headSize) : length;
        // The longest level takes its transforms at the edges of its period,
        // each shorter one a tick further in, so that no two meet.
        levels.push_back(std::make_unique<ConvolverTailStage>(sizes[k], headSize, response + begin,
                                                              std::min(end, length) - begin,
                                                              sizes.size() - 1 - k));
    }
    const std::size_t headLength =
        sizes.empty() ? length : ConvolverTailStage::delay(sizes.front(), headSize);
    if (!head_.initUntrimmed(blockSize, response, std::min(headLength, length)))
        return false;

    // Nothing below throws.
    levels_.swap(levels);
    levelSizes_.swap(sizes);
    tickSize_ = headSize;
    return true;
}

void NonUniformConvolver::reset() noexcept {
    head_.reset();
    for (auto& level : levels_)
        level->reset();
    tickFill_ = 0;
}

void NonUniformConvolver::process(const float* input, float* output, std::size_t length) noexcept {
    if (tickSize_ == 0) {
        std::fill(output, output + length, 0.0f);
        return;
    }
    std::size_t done = 0;
    while (done < length) {
        const std::size_t n = std::min(length - done, tickSize_ - tickFill_);
        head_.process(input + done, output + done, n);
        for (auto& level : levels_)
            level->process(input + done, output + done, n);
        done += n;
        tickFill_ += n;
        if (tickFill_ == tickSize_) {
            tickFill_ = 0;
            for (auto& level : levels_)
                level->tick();
        }
    }
}

} // namespace tk::dsp
