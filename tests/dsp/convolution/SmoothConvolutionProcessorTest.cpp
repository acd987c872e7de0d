#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/convolution/SmoothConvolutionWorkspace.h"
#include "dsp/hrtf/IInterpolationProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"
#include "support/dsp/ThrownMessage.h"

namespace tk::dsp {
namespace {

// The algorithm step by step: for every input sample, set the two-input
// mixer's weight, mix the responses with it, and add x[i] * h_i[k] into
// out[i + k] with a fused multiply-add.
std::vector<float> literalSmoothConvolution(const std::vector<float>& x,
                                            std::vector<float> previous,
                                            std::vector<float> current) {
    const std::size_t t = x.size();
    auto mixer = Factory().createInterpolationProcessor(t);
    std::vector<std::vector<float>> pair{previous, current};
    std::vector<float> out(2 * t - 1, 0.0f);
    for (std::size_t i = 0; i < t; ++i) {
        mixer->setWeight(float(i) / float(t - 1));
        const float* h = mixer->process(test::viewOf(pair)).channels[0];
        for (std::size_t k = 0; k < t; ++k)
            out[i + k] = std::fma(x[i], h[k], out[i + k]);
    }
    return out;
}

// Full linear convolution in double.
std::vector<double> fullConvolution(const std::vector<float>& x, const std::vector<float>& h) {
    std::vector<double> y(x.size() + h.size() - 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t k = 0; k < h.size(); ++k)
            y[i + k] += double(x[i]) * double(h[k]);
    return y;
}

std::vector<float> run(ISmoothConvolutionProcessor& convolution, std::vector<float> x,
                       std::vector<float> previous, std::vector<float> current) {
    std::vector<std::vector<float>> channels{std::move(x), std::move(previous), std::move(current)};
    const BufferView out = convolution.process(test::viewOf(channels));
    EXPECT_EQ(out.numChannels, 1u);
    return test::channelOf(out);
}

class BlockSizes : public ::testing::TestWithParam<std::size_t> {};

// Largest absolute difference, relative to the largest magnitude of want.
double relativeError(const std::vector<float>& got, const std::vector<float>& want) {
    double worst = 0.0, peak = 0.0;
    for (std::size_t n = 0; n < want.size(); ++n) {
        worst = std::max(worst, std::fabs(double(got[n]) - double(want[n])));
        peak = std::max(peak, std::fabs(double(want[n])));
    }
    return worst / peak;
}

TEST_P(BlockSizes, EqualsThePerSampleMixingAlgorithmWithinFloatRounding) {
    const std::size_t t = GetParam();
    auto convolution = Factory().createSmoothConvolutionProcessor(t);
    // Several blocks: the processor keeps the last response's spectrum.
    std::vector<float> previous = test::seededNoise(t, 2, 0.5f);
    for (unsigned block = 0; block < 4; ++block) {
        const auto x = test::seededNoise(t, 10 + block);
        const auto current = test::seededNoise(t, 20 + block, 0.5f);
        const auto got = run(*convolution, x, previous, current);
        ASSERT_EQ(got.size(), 2 * t - 1);
        EXPECT_LT(relativeError(got, literalSmoothConvolution(x, previous, current)), 1e-6)
            << "block " << block;
        previous =
            block == 1 ? test::seededNoise(t, 99, 0.5f) : current; // a response not handed on
    }
}

TEST_P(BlockSizes, WithOneResponseItIsThePlainConvolutionOfTheBlock) {
    const std::size_t t = GetParam();
    const auto x = test::seededNoise(t, 4);
    const auto h = test::seededNoise(t, 5, 0.25f);
    auto convolution = Factory().createSmoothConvolutionProcessor(t);
    const auto out = run(*convolution, x, h, h);
    const auto expected = fullConvolution(x, h);
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t n = 0; n < out.size(); ++n)
        ASSERT_NEAR(out[n], expected[n], 2e-5 * std::sqrt(double(t))) << "sample " << n;
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockSizes, ::testing::Values(2, 3, 13, 256, 257));

TEST(SmoothConvolutionProcessor, TheFirstSampleMeetsThePreviousResponseAndTheLastTheCurrentOne) {
    const std::size_t t = 64;
    const auto previous = test::seededNoise(t, 6);
    const auto current = test::seededNoise(t, 7);
    auto convolution = Factory().createSmoothConvolutionProcessor(t);

    std::vector<float> first(t, 0.0f), last(t, 0.0f);
    first[0] = 1.0f;
    last[t - 1] = 1.0f;
    auto expectNear = [](const std::vector<float>& got, const std::vector<float>& want) {
        for (std::size_t k = 0; k < want.size(); ++k)
            ASSERT_NEAR(got[k], want[k], 1e-6f) << "tap " << k;
    };
    const auto fromFirst = run(*convolution, first, previous, current);
    expectNear({fromFirst.begin(), fromFirst.begin() + long(t)}, previous);
    const auto fromLast = run(*convolution, last, previous, current);
    expectNear({fromLast.begin() + long(t - 1), fromLast.end()}, current);
}

// Transforms are kept and reused (the previous response's, and in the
// workspace the signal's): a processor's output must not depend on what it or
// other processors sharing its workspace did before. Five blocks with
// repeating and changing signals and responses, in a workspace of the
// processor's own, and in one where another processor has just convolved the
// same and other signals.
TEST_P(BlockSizes, OutputDoesNotDependOnWhatOtherProcessorsInTheWorkspaceConvolved) {
    const std::size_t t = GetParam();
    const auto x1 = test::seededNoise(t, 11), x2 = test::seededNoise(t, 12);
    const auto h1 = test::seededNoise(t, 13), h2 = test::seededNoise(t, 14),
               h3 = test::seededNoise(t, 15);
    struct Block {
        const std::vector<float>& x;
        const std::vector<float>& previous;
        const std::vector<float>& current;
    };
    const std::vector<Block> blocks{
        {x1, h1, h2}, {x1, h2, h3}, {x2, h3, h1}, {x2, h2, h1}, {x1, h1, h1}};
    const Factory factory;
    auto runBlocks = [&](ISmoothConvolutionProcessor& convolution,
                         ISmoothConvolutionProcessor* other) {
        std::vector<std::vector<float>> outputs;
        for (const Block& b : blocks) {
            if (other !=
                nullptr) { // the other processor convolves this block's signal, then another one
                run(*other, b.x, h3, h2);
                run(*other, &b.x == &x1 ? x2 : x1, h2, h3);
                run(*other, b.x, h1, h3);
            }
            outputs.push_back(run(convolution, b.x, b.previous, b.current));
        }
        return outputs;
    };

    auto alone = factory.createSmoothConvolutionProcessor(t);
    const auto expected = runBlocks(*alone, nullptr);
    SmoothConvolutionWorkspace workspace(t);
    auto convolution = factory.createSmoothConvolutionProcessor(t);
    auto other = factory.createSmoothConvolutionProcessor(t);
    convolution->useWorkspace(workspace);
    other->useWorkspace(workspace);
    const auto shared = runBlocks(*convolution, other.get());
    ASSERT_EQ(shared.size(), expected.size());
    for (std::size_t b = 0; b < expected.size(); ++b)
        EXPECT_EQ(shared[b], expected[b]) << "block " << b;
}

// The early reflections hand a source the workspace of whichever worker runs
// it, block by block: switching workspaces between blocks changes nothing.
TEST(SmoothConvolutionProcessor, SwitchingWorkspacesBetweenBlocksGivesTheSameBits) {
    const std::size_t t = 32;
    const Factory factory;
    auto steady = factory.createSmoothConvolutionProcessor(t);
    auto switching = factory.createSmoothConvolutionProcessor(t);
    SmoothConvolutionWorkspace first(t), second(t);
    std::vector<float> previous = test::seededNoise(t, 30);
    for (unsigned block = 0; block < 4; ++block) {
        switching->useWorkspace(block % 2 == 0 ? first : second);
        const auto x = test::seededNoise(t, 31 + block % 2); // signals that repeat
        const auto current = test::seededNoise(t, 40 + block);
        EXPECT_EQ(run(*switching, x, previous, current), run(*steady, x, previous, current))
            << "block " << block;
        previous = current;
    }
}
// continueWith() glides from the last call's current response (silence
// before the first), whichever call set it: the same bits as process() handed
// that response, and process() after it transforms its previous one afresh.
TEST(SmoothConvolutionProcessor, ContinuingGlidesFromTheLastCallsResponse) {
    const std::size_t t = 32;
    const Factory factory;
    auto continuing = factory.createSmoothConvolutionProcessor(t);
    auto explicitly = factory.createSmoothConvolutionProcessor(t);
    std::vector<float> previous(t, 0.0f);
    // Which call each block makes: continueWith, or process with a previous
    // response that is not the last one.
    const std::vector<bool> continues{true, true, false, true, false, false, true};
    for (unsigned b = 0; b < continues.size(); ++b) {
        const auto x = test::seededNoise(t, 60 + b % 3); // signals that repeat
        const auto current = test::seededNoise(t, 70 + b);
        if (!continues[b])
            previous = test::seededNoise(t, 90 + b);
        const auto want = run(*explicitly, x, previous, current);
        const auto got = continues[b]
                             ? test::channelOf(continuing->continueWith(x.data(), current.data()))
                             : run(*continuing, x, previous, current);
        EXPECT_EQ(got, want) << "block " << b;
        previous = current;
    }
}

TEST(SmoothConvolutionProcessor, RefusesSmallBlocksAndWrongShapesWithFixedMessages) {
    const Factory factory;
    EXPECT_EQ(test::thrownMessage([&] { factory.createSmoothConvolutionProcessor(1); }),
              "SmoothConvolutionProcessor requires a block size of at least two");
    EXPECT_EQ(test::thrownMessage([&] { factory.createSmoothConvolutionProcessor(0); }),
              "SmoothConvolutionProcessor requires a block size of at least two");

    auto convolution = factory.createSmoothConvolutionProcessor(8);
    std::vector<std::vector<float>> two(2, std::vector<float>(8, 0.0f));
    std::vector<std::vector<float>> threeShort(3, std::vector<float>(7, 0.0f));
    std::vector<std::vector<float>> fourShort(4, std::vector<float>(7, 0.0f));
    EXPECT_EQ(test::thrownMessage([&] { convolution->process(test::viewOf(two)); }),
              "SmoothConvolutionProcessor requires exactly three channels");
    EXPECT_EQ(test::thrownMessage([&] { convolution->process(test::viewOf(threeShort)); }),
              "SmoothConvolutionProcessor input size does not match block size");
    EXPECT_EQ(test::thrownMessage([&] { convolution->process(test::viewOf(fourShort)); }),
              "SmoothConvolutionProcessor requires exactly three channels");

    SmoothConvolutionWorkspace otherSize(9);
    EXPECT_EQ(test::thrownMessage([&] { convolution->useWorkspace(otherSize); }),
              "SmoothConvolutionProcessor workspace does not match block size");
    EXPECT_EQ(test::thrownMessage([] { SmoothConvolutionWorkspace tooSmall(1); }),
              "SmoothConvolutionProcessor requires a block size of at least two");
}

} // namespace
} // namespace tk::dsp
