/*
 * Adds overlapping frames into a continuous stream and checks each output sample against a sum
 * over the frames seen so far. A call takes one frame and returns one hop of samples, with what
 * extends past the hop carried into later calls. Joined to the block convolution, this must give
 * the same signal as one uninterrupted convolution.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/convolution/IOverlapAndAddProcessor.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/DirectConvolution.h"
#include "support/dsp/Signals.h"
#include "support/dsp/ThrownMessage.h"

namespace tk::dsp {
namespace {

struct Shape {
    std::size_t hop;
    std::size_t frame;
};

class Shapes : public ::testing::TestWithParam<Shape> {};

TEST_P(Shapes, SumsTheNewestFramesShiftedByTheHop) {
    const Shape shape = GetParam();
    auto overlapAdd = Factory().createOverlapAndAddProcessor(shape.hop, shape.frame);
    std::deque<std::vector<float>> history; // newest first
    // Nine calls go past the start-up phase: the deepest overlap here, a frame of 10 at a hop of
    // 3, spans four frames.
    for (unsigned call = 0; call < 9; ++call) {
        std::vector<float> frame = test::seededNoise(shape.frame, 100 + call);
        history.push_front(frame);
        const auto out = test::channelOf(overlapAdd->process(test::viewOf(frame)));
        ASSERT_EQ(out.size(), shape.hop);
        for (std::size_t i = 0; i < shape.hop; ++i) {
            float expected = 0.0f;
            // A frame from k calls ago has moved on by k hops. With a hop of 3 and a frame of 10,
            // output 0 sums samples 0, 3, 6 and 9 of the four newest frames, and output 1 only
            // samples 1, 4 and 7 of three.
            for (std::size_t k = 0; k < history.size() && i + k * shape.hop < shape.frame; ++k)
                expected += history[k][i + k * shape.hop];
            ASSERT_EQ(out[i], expected) << "call " << call << " sample " << i;
        }
    }
}

// Includes frames as long as the hop, which do not overlap, frames shorter than the hop, whose
// remaining output is zero, and an empty frame.
INSTANTIATE_TEST_SUITE_P(HopsAndFrames, Shapes,
                         ::testing::Values(Shape{4, 7}, Shape{4, 8}, Shape{20, 39}, Shape{3, 10},
                                           Shape{5, 5}, Shape{8, 3}, Shape{1, 4}, Shape{6, 0}));

TEST(OverlapAndAddProcessor, ConsecutiveConvolutionBlocksReproduceTheContinuousConvolution) {
    const std::size_t t = 32, blocks = 6;
    const Factory factory;
    auto convolution = factory.createSmoothConvolutionProcessor(t);
    // Convolving 32 samples with a response of 32 gives 63, so 31 of them reach into the next
    // block.
    auto overlapAdd = factory.createOverlapAndAddProcessor(t, 2 * t - 1);
    const auto x = test::seededNoise(t * blocks, 8);
    const auto h = test::seededNoise(t, 9, 0.5f);
    const auto expected = test::directConvolution(x, h);

    for (std::size_t b = 0; b < blocks; ++b) {
        std::vector<std::vector<float>> in{
            {x.begin() + long(b * t), x.begin() + long((b + 1) * t)}, h, h};
        const auto out =
            test::channelOf(overlapAdd->process(convolution->process(test::viewOf(in))));
        for (std::size_t i = 0; i < t; ++i)
            ASSERT_NEAR(out[i], expected[b * t + i], 1e-5) << "block " << b << " sample " << i;
    }
}

TEST(OverlapAndAddProcessor, RefusesAZeroHopAndWrongShapesWithFixedMessages) {
    const Factory factory;
    EXPECT_EQ(test::thrownMessage([&] { factory.createOverlapAndAddProcessor(0, 8); }),
              "OverlapAndAddProcessor requires a hop of at least one");
    auto overlapAdd = factory.createOverlapAndAddProcessor(4, 7);
    // Each input is wrong in one respect only: two channels of the right length here, then one
    // channel a sample short.
    std::vector<std::vector<float>> two(2, std::vector<float>(7, 0.0f));
    std::vector<float> shortFrame(6, 0.0f);
    EXPECT_EQ(test::thrownMessage([&] { overlapAdd->process(test::viewOf(two)); }),
              "OverlapAndAddProcessor requires exactly one channel");
    EXPECT_EQ(test::thrownMessage([&] { overlapAdd->process(test::viewOf(shortFrame)); }),
              "OverlapAndAddProcessor input size does not match max size");
}

} // namespace
} // namespace tk::dsp
