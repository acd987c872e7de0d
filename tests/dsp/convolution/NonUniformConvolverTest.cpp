/*
 * Compares a convolver that splits its response into a head and levels of larger partitions with
 * direct convolution, and checks how those levels are chosen. Its init takes the head size, the
 * response and optionally the level sizes; process then accepts calls of varying length. A reset
 * clears the input history but keeps the response, whereas a refused init leaves no layout behind.
 * Several tests first assert that levels exist, since a head alone would not exercise the tail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "dsp/convolution/ConvolverTailStage.h"
#include "dsp/convolution/NonUniformConvolver.h"
#include "support/dsp/DirectConvolution.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

using test::directConvolution;
using test::expectMatchesDirect;
using test::scaledNoiseResponse;
using test::seededNoise;

struct ConvolverCase {
    std::size_t blockSize;
    std::size_t responseLength;
    std::vector<std::size_t> levels; // partition sizes after the head; none: the planner's
};

// Input long enough for the whole response and a few periods of the longest level.
std::vector<float> inputFor(const ConvolverCase& c, unsigned seed) {
    // The extra 77 samples keep the input from ending on a block boundary in cases such as block
    // 64 with length 20000: 36461 samples are 569 blocks and 45 samples.
    return seededNoise(c.responseLength + 4 * c.blockSize * 64 + 77, seed);
}

// Returns init's result for the caller to assert. Given levels are also read back, because init
// leaves out a level that starts past the end of the response, and the case would then test a
// smaller layout than it names.
bool initFor(NonUniformConvolver& convolver, const ConvolverCase& c, const std::vector<float>& h) {
    const bool ok = c.levels.empty() ? convolver.init(c.blockSize, h.data(), h.size())
                                     : convolver.init(c.blockSize, h.data(), h.size(), c.levels);
    if (!c.levels.empty()) {
        // EXPECT and not ASSERT: a fatal assertion can only be used in a function that returns
        // void.
        EXPECT_EQ(convolver.levelPartitionSizes(), c.levels);
    }
    return ok;
}

class NonUniformConvolverCases : public ::testing::TestWithParam<ConvolverCase> {};

TEST_P(NonUniformConvolverCases, BlockCallsEqualDirectConvolutionWithoutLatency) {
    const auto c = GetParam();
    const auto h = scaledNoiseResponse(c.responseLength, 7);
    const auto x = inputFor(c, 11);
    NonUniformConvolver convolver;
    ASSERT_TRUE(initFor(convolver, c, h));
    expectMatchesDirect(test::convolveInCalls(convolver, x, [&] { return c.blockSize; }),
                        directConvolution(x, h));
}

TEST_P(NonUniformConvolverCases, CallsOfRandomLengthEqualDirectConvolution) {
    const auto c = GetParam();
    const auto h = scaledNoiseResponse(c.responseLength, 3);
    const auto x = inputFor(c, 5);
    NonUniformConvolver convolver;
    ASSERT_TRUE(initFor(convolver, c, h));
    std::mt19937 rng(99);
    // The range includes empty calls and calls longer than two blocks, for instance 0 to 17
    // samples for a block of 8, so calls start and end anywhere within a partition.
    std::uniform_int_distribution<std::size_t> lengths(0, 2 * c.blockSize + 1);
    expectMatchesDirect(test::convolveInCalls(convolver, x, [&] { return lengths(rng); }),
                        directConvolution(x, h));
}

// Layouts of the planner and given ones of up to three levels, including
// levels of growth 2 and 8, a last partition cut short, non-power-of-two
// blocks, periods of 8 to 256 ticks, and levels whose transforms run in
// steps of four and eight rows.
INSTANTIATE_TEST_SUITE_P(
    BlockSizesAndResponseLengths, NonUniformConvolverCases,
    ::testing::Values(ConvolverCase{1, 1, {}}, ConvolverCase{3, 13, {}}, ConvolverCase{64, 65, {}},
                      ConvolverCase{256, 1000, {}}, ConvolverCase{8, 3000, {}},
                      ConvolverCase{5, 9001, {}}, ConvolverCase{64, 20000, {}},
                      ConvolverCase{100, 20011, {}}, ConvolverCase{4, 5000, {16, 64, 256}},
                      ConvolverCase{3, 4001, {8, 16, 128}}, ConvolverCase{16, 6000, {32}},
                      ConvolverCase{32, 12000, {128, 512}}, ConvolverCase{8, 3000, {64, 512}},
                      ConvolverCase{16, 12000, {256, 4096}}, ConvolverCase{128, 9000, {2048}}),
    [](const auto& param) {
        // Test names must be unique and made of letters, digits and underscores. The levels have
        // to be part of them: block 8 with length 3000 occurs both with the planner's levels and
        // with 64 and 512.
        std::string name = "block" + std::to_string(param.param.blockSize) + "_length" +
                           std::to_string(param.param.responseLength);
        for (std::size_t p : param.param.levels)
            name += "_" + std::to_string(p);
        return name;
    });

TEST(NonUniformConvolver, LevelsGrowByFourFromTheHeadAndStartWhereTheirDelayAllows) {
    for (std::size_t block : {64u, 256u, 1024u})
        for (std::size_t seconds : {3u, 10u}) {
            // Length in samples at 48000 per second, so 144000 for three seconds.
            const std::size_t length = seconds * 48000;
            const auto sizes = NonUniformConvolver::planLevels(block, length);
            ASSERT_FALSE(sizes.empty()) << "block " << block << ", " << seconds << " s";
            std::size_t previous = block;
            for (std::size_t p : sizes) {
                // The first level is measured against the head: a block of 64 must give 256, then
                // 1024 if there is a second level.
                EXPECT_EQ(p, 4 * previous);
                // A level whose delay reached the response's length would have no samples left to
                // convolve.
                EXPECT_LT(ConvolverTailStage::delay(p, block), length);
                previous = p;
            }
        }
}

TEST(NonUniformConvolver, GivenLevelsMustBeIncreasingMultiplesOfTheHead) {
    const auto h = scaledNoiseResponse(5000, 1);
    NonUniformConvolver convolver;
    // 12 is larger than the head but not a multiple of 8; the next call repeats 32, which is not
    // an increase.
    EXPECT_THROW(convolver.init(8, h.data(), h.size(), {12}), std::invalid_argument);
    EXPECT_THROW(convolver.init(8, h.data(), h.size(), {32, 32}), std::invalid_argument);
    EXPECT_EQ(convolver.headPartitionSize(), 0u);
    // A level that would start after the end of the response stays out.
    ASSERT_TRUE(convolver.init(8, h.data(), h.size(), {32, 4096}));
    // The start of a level decides, not its size: 4096 is below the 5000 samples of the response
    // and is left out all the same.
    EXPECT_EQ(convolver.levelPartitionSizes(), std::vector<std::size_t>{32});
}

TEST(NonUniformConvolver, InitFailsOnlyForBlockSizeZeroAndThenGivesSilence) {
    const auto h = scaledNoiseResponse(5000, 1);
    NonUniformConvolver convolver;
    // A working layout comes first, so that the refused call has something to discard.
    ASSERT_TRUE(convolver.init(4, h.data(), h.size()));
    EXPECT_FALSE(convolver.init(0, h.data(), h.size()));
    EXPECT_EQ(convolver.headPartitionSize(), 0u);
    EXPECT_TRUE(convolver.levelPartitionSizes().empty());
    // Filled with 9 beforehand, so the zeros expected below must have been written by process.
    std::vector<float> x{1.0f, 2.0f, 3.0f}, y(3, 9.0f);
    convolver.process(x.data(), y.data(), y.size());
    EXPECT_EQ(y, std::vector<float>(3, 0.0f));
}

TEST(NonUniformConvolver, ABlockSizeTooLargeForAnyTransformThrowsInsteadOfWrappingAround) {
    // With a response of a single sample, the block size is the only thing that can be too large.
    const std::vector<float> h{1.0f};
    NonUniformConvolver convolver;
    EXPECT_THROW(convolver.init(std::numeric_limits<std::size_t>::max(), h.data(), h.size()),
                 std::length_error);
    EXPECT_EQ(convolver.headPartitionSize(), 0u);
}

TEST(NonUniformConvolver, OnlyTrailingSamplesBelowOneMillionthAreDropped) {
    // Small samples inside the response (at the end of the head, here) stay.
    auto h = scaledNoiseResponse(3000, 6);
    // These 200 samples are under the limit, but louder ones follow, so cutting at the first quiet
    // stretch would lose the rest of the response.
    std::fill(h.begin() + 100, h.begin() + 300, 5e-7f);
    // 2e-6 lands at index 3000 and stays. The three after it go, the negative one because its
    // magnitude counts and not its sign.
    h.insert(h.end(), {2e-6f, 9e-7f, -9.99e-7f, 0.0f});
    NonUniformConvolver convolver;
    ASSERT_TRUE(convolver.init(8, h.data(), h.size()));
    ASSERT_FALSE(convolver.levelPartitionSizes().empty());

    const auto x = seededNoise(4000, 2);
    std::vector<float> y(x.size());
    // One call takes all 4000 samples, although the head was set up for 8.
    convolver.process(x.data(), y.data(), y.size());
    h.resize(3001); // up to and including 2e-6
    expectMatchesDirect(y, directConvolution(x, h));
}

TEST(NonUniformConvolver, AnEmptyOrNegligibleResponseGivesSilence) {
    test::expectSilenceFromNegligibleResponses<NonUniformConvolver>();
}

TEST(NonUniformConvolver, ResetAndInitClearTheInputHistory) {
    const auto h = scaledNoiseResponse(3000, 8);
    const auto first = seededNoise(2500, 1);
    const auto second = seededNoise(4000, 2);
    const auto fresh = directConvolution(second, h);

    NonUniformConvolver convolver;
    ASSERT_TRUE(convolver.init(16, h.data(), h.size()));
    // Without levels only the head's history would be tested for clearing.
    ASSERT_FALSE(convolver.levelPartitionSizes().empty());
    std::vector<float> y(second.size());
    // 2500 samples are 156 blocks of 16 and 4 more, so the head is left partway through a block
    // too. The output is overwritten later; only the history matters.
    convolver.process(first.data(), y.data(), first.size()); // mid-period in every level
    convolver.reset();
    convolver.process(second.data(), y.data(), y.size());
    expectMatchesDirect(y, fresh);

    // Fills the history again, so that an init with unchanged arguments has something to clear and
    // cannot pass by doing nothing.
    convolver.process(first.data(), y.data(), first.size());
    ASSERT_TRUE(convolver.init(16, h.data(), h.size()));
    convolver.process(second.data(), y.data(), y.size());
    expectMatchesDirect(y, fresh);
}

} // namespace
} // namespace tk::dsp
