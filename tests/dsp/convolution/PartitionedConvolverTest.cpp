/*
 * Convolves noise with responses cut into partitions and expects the direct convolution, with no
 * delay, however the input is divided into calls. A convolver is set up by init(), fed through
 * process() and keeps input history between calls, which reset() or another init() must clear. The
 * parameterized tests vary block size, response length and call length. The others pin how the
 * partition size and count follow from the block and the trimmed response, and what remains after
 * an init() that fails or throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "dsp/convolution/PartitionedConvolver.h"
#include "support/dsp/DirectConvolution.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

using test::directConvolution;
using test::expectMatchesDirect;
using test::scaledNoiseResponse;
using test::seededNoise;

struct PartitionedCase {
    std::size_t blockSize;
    std::size_t responseLength;
};

// Convolves x with h in calls whose lengths `next` chooses.
template <typename NextLength>
std::vector<float> convolveInCalls(std::size_t blockSize, const std::vector<float>& h,
                                   const std::vector<float>& x, NextLength next) {
    // Each run gets a new convolver, so no history leaks between cases. The check is EXPECT
    // because ASSERT returns without a value and cannot be used in a function that has one.
    PartitionedConvolver convolver;
    EXPECT_TRUE(convolver.init(blockSize, h.data(), h.size()));
    return test::convolveInCalls(convolver, x, next);
}

class PartitionedConvolverCases : public ::testing::TestWithParam<PartitionedCase> {};

TEST_P(PartitionedConvolverCases, BlockCallsEqualDirectConvolutionWithoutLatency) {
    const auto [blockSize, length] = GetParam();
    const auto h = scaledNoiseResponse(length, 7);
    // The 5 extra samples leave a remainder after 23 whole blocks: for a block of 64, 1477 samples
    // are 23 * 64 + 5.
    const auto x = seededNoise(blockSize * 23 + 5, 11);
    expectMatchesDirect(convolveInCalls(blockSize, h, x, [&] { return blockSize; }),
                        directConvolution(x, h));
}

TEST_P(PartitionedConvolverCases, CallsOfRandomLengthEqualDirectConvolution) {
    const auto [blockSize, length] = GetParam();
    const auto h = scaledNoiseResponse(length, 3);
    const auto x = seededNoise(blockSize * 17 + 9, 5);
    std::mt19937 rng(99);
    // Both ends are included, so calls may be empty or longer than two blocks, up to 129 samples
    // for a block of 64. The fixed seed repeats the same sequence of lengths on each run.
    std::uniform_int_distribution<std::size_t> lengths(0, 2 * blockSize + 1);
    expectMatchesDirect(convolveInCalls(blockSize, h, x, [&] { return lengths(rng); }),
                        directConvolution(x, h));
}

// The lengths lie below, at and just above a partition's end, such as 64 and 65 for a block of 64.
// Blocks of 3, 13 and 100 are smaller than their partitions of 4, 16 and 128.
INSTANTIATE_TEST_SUITE_P(BlockSizesAndResponseLengths, PartitionedConvolverCases,
                         ::testing::Values(PartitionedCase{1, 1}, PartitionedCase{1, 7},
                                           PartitionedCase{3, 2}, PartitionedCase{3, 13},
                                           PartitionedCase{64, 1}, PartitionedCase{64, 64},
                                           PartitionedCase{64, 65}, PartitionedCase{100, 257},
                                           PartitionedCase{256, 255}, PartitionedCase{256, 256},
                                           PartitionedCase{256, 1000}, PartitionedCase{256, 3001},
                                           PartitionedCase{13, 500}),
                         [](const auto& param) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores here, for example block3_length13.
                             return "block" + std::to_string(param.param.blockSize) + "_length" +
                                    std::to_string(param.param.responseLength);
                         });

TEST(PartitionedConvolver, PartitionSizeIsTheNextPowerOfTwoOfTheBlock) {
    // No sample is small enough to be trimmed, so the count is 1000 divided by the partition size,
    // rounded up: 8 for 128 and 2 for 512.
    const std::vector<float> h(1000, 0.5f);
    for (const auto& [block, partition] : std::vector<std::pair<std::size_t, std::size_t>>{
             {1, 1}, {2, 2}, {3, 4}, {100, 128}, {256, 256}, {257, 512}}) {
        PartitionedConvolver convolver;
        ASSERT_TRUE(convolver.init(block, h.data(), h.size()));
        EXPECT_EQ(convolver.partitionSize(), partition) << "block " << block;
        EXPECT_EQ(convolver.partitionCount(), (1000 + partition - 1) / partition)
            << "block " << block;
    }
}

TEST(PartitionedConvolver, InitFailsOnlyForBlockSizeZeroAndThenGivesSilence) {
    const std::vector<float> h{1.0f, 0.5f};
    PartitionedConvolver convolver;
    // A working setup comes first, so the failing call has a response to discard.
    ASSERT_TRUE(convolver.init(4, h.data(), h.size()));
    EXPECT_FALSE(convolver.init(0, h.data(), h.size()));
    EXPECT_EQ(convolver.partitionCount(), 0u);
    // The output starts at 9, so the zeros expected below must have been written by process().
    std::vector<float> x{1.0f, 2.0f, 3.0f}, y(3, 9.0f);
    convolver.process(x.data(), y.data(), y.size());
    EXPECT_EQ(y, std::vector<float>(3, 0.0f));
}

TEST(PartitionedConvolver, ABlockSizeTooLargeForAnyTransformThrowsInsteadOfWrappingAround) {
    const std::vector<float> h{1.0f};
    PartitionedConvolver convolver;
    // No power of two that fits in size_t reaches this value, so rounding it up has no valid
    // result.
    EXPECT_THROW(convolver.init(std::numeric_limits<std::size_t>::max(), h.data(), h.size()),
                 std::length_error);
    EXPECT_EQ(convolver.partitionCount(), 0u);
}

TEST(PartitionedConvolver, TrailingSamplesBelowOneMillionthAreDropped) {
    // Only the end is trimmed: the zero at index 2 stays because 2e-6 follows it. Block size 1
    // gives partitions of one sample, so the partition count equals the number of samples kept.
    const std::vector<float> h{0.25f, -1.0f, 0.0f, 2e-6f, 9e-7f, -9.99e-7f, 0.0f};
    PartitionedConvolver convolver;
    ASSERT_TRUE(convolver.init(1, h.data(), h.size()));
    EXPECT_EQ(convolver.partitionCount(), 4u); // up to and including 2e-6

    const auto x = seededNoise(50, 2);
    std::vector<float> y(x.size());
    convolver.process(x.data(), y.data(), y.size());
    expectMatchesDirect(y, directConvolution(x, {0.25f, -1.0f, 0.0f, 2e-6f}));
}

TEST(PartitionedConvolver, AnEmptyOrNegligibleResponseGivesSilence) {
    test::expectSilenceFromNegligibleResponses<PartitionedConvolver>();
    // None of these samples is zero except the last, yet all lie below the limit. init() still
    // succeeds, with no partitions.
    const std::vector<float> h{5e-7f, -5e-7f, 0.0f};
    PartitionedConvolver convolver;
    ASSERT_TRUE(convolver.init(8, h.data(), h.size()));
    EXPECT_EQ(convolver.partitionCount(), 0u);
}

TEST(PartitionedConvolver, ResetAndInitClearTheInputHistory) {
    const auto h = scaledNoiseResponse(40, 8);
    const auto first = seededNoise(64, 1);
    const auto second = seededNoise(64, 2);
    const auto fresh = directConvolution(second, h);

    PartitionedConvolver convolver;
    ASSERT_TRUE(convolver.init(16, h.data(), h.size()));
    std::vector<float> y(64);
    // 30 samples are one block of 16 and 14 more. The response of 40 is longer than a block, so
    // leftovers from whole blocks would show as well as those from the partial one.
    convolver.process(first.data(), y.data(), 30); // leaves a partial segment behind
    convolver.reset();
    convolver.process(second.data(), y.data(), y.size());
    expectMatchesDirect(y, fresh);

    // Dirties the history again, so that this time init() with the same response has to clear it.
    convolver.process(first.data(), y.data(), 30);
    ASSERT_TRUE(convolver.init(16, h.data(), h.size()));
    convolver.process(second.data(), y.data(), y.size());
    expectMatchesDirect(y, fresh);
}

} // namespace
} // namespace tk::dsp
