/*
 * Holds the two-input and three-input mixing processors to exact arithmetic: random blocks go
 * through process(), and each output sample must equal a std::fma expression worked out in the
 * test, so the order of rounding is part of the contract. Further tests cover the weights a new
 * processor starts with, how long set weights last, the reuse of one output buffer between calls,
 * and the exception text for a wrong input shape. The sample storage lives in Inputs, which has to
 * stay alive while process() reads the view made from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/hrtf/InterpolationProcessor.h"
#include "dsp/hrtf/TriangleInterpolationProcessor.h"

namespace tk::dsp {
namespace {

// The view points into the buffers of channels. Moving an Inputs keeps those pointers valid, but a
// copy's view would still refer to the original's samples.
struct Inputs {
    std::vector<std::vector<float>> channels;
    BufferView view;
};

Inputs randomInputs(std::size_t channels, std::size_t frames, std::mt19937& rng) {
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    Inputs in;
    in.channels.assign(channels, std::vector<float>(frames));
    for (std::size_t c = 0; c < channels; ++c) {
        for (float& s : in.channels[c])
            s = sample(rng);
        // The pointer is taken once the vector has its final length; resizing it later would leave
        // the view dangling.
        in.view.channels[c] = in.channels[c].data();
    }
    in.view.numChannels = channels;
    in.view.numFrames = frames;
    return in;
}

// Turns a throw into its text so that cases can be compared as strings. The fallback phrase equals
// none of the expected messages, so a missing throw fails the comparison.
std::string messageOf(IProcessor& p, const BufferView& input) {
    try {
        p.process(input);
    } catch (const DspException& e) {
        return e.what();
    }
    return "no exception";
}

// 1, 2, 13 and 1001 are not multiples of four, so a loop that works in groups of four or more has
// samples left over at the end; 256 leaves none for groups of a power of two.
const std::size_t blockSizes[] = {1, 2, 13, 256, 1001};

TEST(InterpolationProcessor, MixesTheTwoInputsAsTheFusedCrossfade) {
    std::mt19937 rng(11);
    // The range reaches past 0 and 1 on both sides, so a processor that clamped its weight would
    // fail.
    std::uniform_real_distribution<float> weight(-0.5f, 1.5f);
    for (std::size_t n : blockSizes) {
        InterpolationProcessor p(n);
        for (int block = 0; block < 3; ++block) {
            const Inputs in = randomInputs(2, n, rng);
            const float w = weight(rng);
            p.setWeight(w);
            const BufferView out = p.process(in.view);
            ASSERT_EQ(out.numChannels, 1u);
            ASSERT_EQ(out.numFrames, n);
            for (std::size_t i = 0; i < n; ++i) {
                // Only the second product is rounded before the sum; the first is fused into it.
                // Fusing the other product instead could change the last bit, and ASSERT_EQ allows
                // no difference.
                const float expected = std::fma(in.channels[0][i], 1.0f - w, in.channels[1][i] * w);
                ASSERT_EQ(out.channels[0][i], expected) << "n " << n << " i " << i;
            }
        }
    }
}

TEST(TriangleInterpolationProcessor, MixesTheThreeInputsAsTheFusedWeightedSum) {
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> weight(-0.2f, 1.2f);
    for (std::size_t n : blockSizes) {
        TriangleInterpolationProcessor p(n);
        for (int block = 0; block < 3; ++block) {
            const Inputs in = randomInputs(3, n, rng);
            // The three weights are drawn independently and need not sum to one, so the processor
            // must apply them without normalising.
            const float w0 = weight(rng), w1 = weight(rng), w2 = weight(rng);
            p.setWeights(w0, w1, w2);
            const BufferView out = p.process(in.view);
            ASSERT_EQ(out.numChannels, 1u);
            ASSERT_EQ(out.numFrames, n);
            for (std::size_t i = 0; i < n; ++i) {
                // The middle product is rounded first, then w0 and w2 are fused in, in that order.
                // Weights 0.5, 0.25, 0.25 on samples 1, 2, 4 give 0.5, then 1, then 2.
                const float expected = std::fma(
                    w2, in.channels[2][i], std::fma(w0, in.channels[0][i], w1 * in.channels[1][i]));
                ASSERT_EQ(out.channels[0][i], expected) << "n " << n << " i " << i;
            }
        }
    }
}

TEST(InterpolationProcessor, StartsAtWeightZeroAndKeepsAWeightUntilSetAgain) {
    std::mt19937 rng(13);
    InterpolationProcessor p(64);
    const Inputs first = randomInputs(2, 64, rng);
    // No weight has been set yet. At weight 0 the mix is a * 1 + b * 0, which is exactly the first
    // input.
    BufferView out = p.process(first.view);
    for (std::size_t i = 0; i < 64; ++i)
        ASSERT_EQ(out.channels[0][i], first.channels[0][i]);

    p.setWeight(1.0f);
    // The second round runs without another setWeight(), so it fails if a block resets the weight.
    for (int block = 0; block < 2; ++block) {
        const Inputs in = randomInputs(2, 64, rng);
        out = p.process(in.view);
        for (std::size_t i = 0; i < 64; ++i)
            ASSERT_EQ(out.channels[0][i], in.channels[1][i]);
    }
}

TEST(TriangleInterpolationProcessor, StartsSilentAndKeepsItsWeightsUntilSetAgain) {
    std::mt19937 rng(14);
    TriangleInterpolationProcessor p(32);
    // The inputs are a temporary that is gone after this statement, so the samples read below must
    // sit in the processor's own storage.
    BufferView out = p.process(randomInputs(3, 32, rng).view);
    for (std::size_t i = 0; i < 32; ++i)
        ASSERT_EQ(out.channels[0][i], 0.0f);

    p.setWeights(0.0f, 0.0f, 1.0f);
    for (int block = 0; block < 2; ++block) {
        const Inputs in = randomInputs(3, 32, rng);
        out = p.process(in.view);
        for (std::size_t i = 0; i < 32; ++i)
            ASSERT_EQ(out.channels[0][i], in.channels[2][i]);
    }
}

TEST(InterpolationProcessors, TheReturnedViewPointsAtTheSameBufferHoldingTheNextBlock) {
    std::mt19937 rng(15);
    TriangleInterpolationProcessor triangle(16);
    InterpolationProcessor pair(16);
    // With a single weight of one the output copies channel 0, so one sample is enough to tell
    // which block the buffer holds.
    triangle.setWeights(1.0f, 0.0f, 0.0f);
    pair.setWeight(0.0f);
    const Inputs a3 = randomInputs(3, 16, rng), b3 = randomInputs(3, 16, rng);
    const Inputs a2 = randomInputs(2, 16, rng), b2 = randomInputs(2, 16, rng);

    const BufferView firstTriangle = triangle.process(a3.view);
    const BufferView firstPair = pair.process(a2.view);
    const BufferView secondTriangle = triangle.process(b3.view);
    const BufferView secondPair = pair.process(b2.view);
    EXPECT_EQ(firstTriangle.channels[0], secondTriangle.channels[0]);
    EXPECT_EQ(firstPair.channels[0], secondPair.channels[0]);
    // The view from the first call now shows the second block: a caller that still needs the
    // earlier samples must copy them before calling process() again.
    EXPECT_EQ(firstTriangle.channels[0][5], b3.channels[0][5]);
    EXPECT_EQ(firstPair.channels[0][5], b2.channels[0][5]);
}

TEST(InterpolationProcessors, RejectWrongShapesWithTheirMessagesAndKeepTheirOutput) {
    struct Case {
        bool triangle;
        std::size_t channels;
        std::size_t frames;
        const char* message;
    };
    // Rows where both counts are wrong, such as 3 channels of 7 frames, expect the channel
    // message, which fixes the order of the two checks.
    const Case cases[] = {
        {false, 1, 8, "InterpolationProcessor requires exactly two channels"},
        {false, 3, 8, "InterpolationProcessor requires exactly two channels"},
        {false, 3, 7, "InterpolationProcessor requires exactly two channels"},
        {false, 2, 7, "InterpolationProcessor input size does not match block size"},
        {false, 2, 9, "InterpolationProcessor input size does not match block size"},
        {true, 2, 8, "TriangleInterpolationProcessor requires exactly three channels"},
        {true, 4, 8, "TriangleInterpolationProcessor requires exactly three channels"},
        {true, 0, 0, "TriangleInterpolationProcessor requires exactly three channels"},
        {true, 2, 5, "TriangleInterpolationProcessor requires exactly three channels"},
        {true, 3, 0, "TriangleInterpolationProcessor input size does not match block size"},
        {true, 3, 16, "TriangleInterpolationProcessor input size does not match block size"},
    };
    std::mt19937 rng(16);
    for (const Case& c : cases) {
        InterpolationProcessor pair(8);
        TriangleInterpolationProcessor triangle(8);
        pair.setWeight(0.5f);
        triangle.setWeights(0.5f, 0.25f, 0.25f);
        // The cast gives both branches a common type; the two processor classes alone would have
        // none.
        IProcessor& p = c.triangle ? static_cast<IProcessor&>(triangle) : pair;
        const Inputs good = randomInputs(c.triangle ? 3 : 2, 8, rng);
        const BufferView before = p.process(good.view);
        // A real copy, because the view itself would follow any change to the buffer.
        const std::vector<float> kept(before.channels[0], before.channels[0] + 8);

        // At least one sample is allocated so that channel pointers are usable even in the
        // zero-frame rows; the frame count under test is put into the view afterwards.
        const Inputs bad = randomInputs(c.channels, std::max<std::size_t>(c.frames, 1), rng);
        BufferView badView = bad.view;
        badView.numFrames = c.frames;
        EXPECT_EQ(messageOf(p, badView), c.message) << c.channels << " x " << c.frames;
        // The rejected call must throw before it writes any output.
        EXPECT_EQ(std::vector<float>(before.channels[0], before.channels[0] + 8), kept);
    }
}

} // namespace
} // namespace tk::dsp
