/*
 * Covers the building blocks of the oscillators and the processors that shape a phase signal into
 * sound. Counter, Cycle and Waveform are tested directly; Waveform then supplies the expected
 * values for the additive and interpolating processors. The cross-fader is the exception among the
 * processors, taking two audio channels instead of one phase channel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dsp/base/Counter.h"
#include "dsp/base/Cycle.h"
#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/base/Waveform.h"
#include "dsp/generators/IAdditiveProcessor.h"
#include "dsp/generators/IWaveInterpolatorProcessor.h"
#include "dsp/generators/IXFaderProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/ThrownMessage.h"

namespace tk::dsp {
namespace {

// Runs from -0.075 to 1.075 in steps of 1/40, so the tests meet both ends of the period exactly
// and also the silent range beyond them.
std::vector<float> phases() {
    std::vector<float> x;
    for (int i = -3; i <= 43; ++i)
        x.push_back(float(i) / 40.0f); // a little outside [0, 1] at both ends
    return x;
}

TEST(Counter, WrapsToZeroAtItsLimitAndSaysSo) {
    Counter c{3};
    EXPECT_FALSE(c.count());
    EXPECT_FALSE(c.count());
    EXPECT_TRUE(c.count());
    EXPECT_FALSE(c.count());
    c.reset();
    EXPECT_EQ(c.value, 0u);
}

// The step is 1/4 and a duty of 0.5 doubles it, which gives 0, 0.5, 1 and 1.5. The duty changes
// the slope but not the length, so the phase may pass 1 before the cycle ends.
TEST(Cycle, RisesByTheStepScaledByTheDutyAndEndsAfterItsLength) {
    Cycle cycle(4, 0.5f);
    std::vector<float> seen;
    while (!cycle.isEnded()) {
        seen.push_back(cycle.phase());
        cycle.advance();
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));
    // The scale is the reciprocal of the duty held between 0.001 and 1: 0.0001 acts as 0.001, and
    // 7 acts as 1.
    EXPECT_FLOAT_EQ(Cycle(10, 0.0001f).scale, 999.99994f);
    EXPECT_FLOAT_EQ(Cycle(10, 7.0f).scale, 1.0f);
}

struct WaveValue {
    float x, sine, saw, triangle, square;
};

TEST(Waveform, TakesItsTextbookValuesOverOnePeriodAndZeroOutside) {
    // The edges matter here: the square is still 1 at exactly 0.5, and 1.0 belongs to the period,
    // where the saw has reached -1. Beyond either end every shape is 0, even those that start or
    // finish at full level.
    const WaveValue table[] = {
        {0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
        {0.125f, float(M_SQRT1_2), 0.75f, 0.5f, 1.0f},
        {0.25f, 1.0f, 0.5f, 1.0f, 1.0f},
        {0.5f, 0.0f, 0.0f, 0.0f, 1.0f},
        {0.625f, -float(M_SQRT1_2), -0.25f, -0.5f, -1.0f},
        {0.75f, -1.0f, -0.5f, -1.0f, -1.0f},
        {0.875f, -float(M_SQRT1_2), -0.75f, -0.5f, -1.0f},
        {1.0f, 0.0f, -1.0f, 0.0f, -1.0f},
        {-0.01f, 0.0f, 0.0f, 0.0f, 0.0f},
        {1.01f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& v : table) {
        EXPECT_NEAR(Waveform::sine(v.x), v.sine, 1e-6f) << v.x;
        EXPECT_FLOAT_EQ(Waveform::saw(v.x), v.saw) << v.x;
        EXPECT_FLOAT_EQ(Waveform::triangle(v.x), v.triangle) << v.x;
        EXPECT_FLOAT_EQ(Waveform::square(v.x), v.square) << v.x;
    }
}

TEST(AdditiveProcessor, StartsAsAPureSineOfThePhase) {
    auto additive = Factory().createAdditiveProcessor(8);
    std::vector<float> x = phases();
    const auto y = test::channelOf(additive->process(test::viewOf(x)));
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], Waveform::sine(x[i]), 1e-6f) << x[i];
}

TEST(AdditiveProcessor, SumsTheFiveHarmonicsAndIgnoresHigherIndices) {
    auto additive = Factory().createAdditiveProcessor(8);
    const float amplitudes[] = {0.5f, -0.25f, 0.125f, 0.0f, 1.0f};
    for (std::size_t h = 0; h < 5; ++h)
        additive->setHarmonic(h, amplitudes[h]);
    // Valid indices are 0 to 4. The amplitude of 100 is large enough to show plainly in the sum if
    // it were not ignored.
    additive->setHarmonic(5, 100.0f);
    std::vector<float> x = phases();
    const auto y = test::channelOf(additive->process(test::viewOf(x)));
    for (std::size_t i = 0; i < x.size(); ++i) {
        double expected = 0.0;
        // Outside [0, 1] the sum has to be 0, although the sines themselves would carry on. Index
        // 0 holds the fundamental, hence h - 1.
        if (x[i] >= 0.0f && x[i] <= 1.0f)
            for (std::size_t h = 1; h <= 5; ++h)
                expected += amplitudes[h - 1] * std::sin(double(h) * 2.0 * M_PI * x[i]);
        EXPECT_NEAR(y[i], expected, 2e-5) << x[i];
    }
}

struct Blend {
    float px, py;
    float wSine, wSaw, wTriangle, wSquare;
};

class Blends : public ::testing::TestWithParam<Blend> {};

TEST_P(Blends, EachCornerWeighsOneMinusItsDistanceUpToOne) {
    const Blend b = GetParam();
    auto shaper = Factory().createWaveInterpolatorProcessor(8);
    shaper->setPosition(b.px, b.py);
    std::vector<float> x = phases();
    const auto y = test::channelOf(shaper->process(test::viewOf(x)));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const float expected = Waveform::sine(x[i]) * b.wSine + Waveform::saw(x[i]) * b.wSaw +
                               Waveform::triangle(x[i]) * b.wTriangle +
                               Waveform::square(x[i]) * b.wSquare;
        EXPECT_NEAR(y[i], expected, 1e-6f) << x[i];
    }
}

// The middle lies sqrt(0.5) from every corner, so each weighs about 0.293. The four add up to
// about 1.17, so the weights are not normalised.
const float kCentre = 1.0f - float(M_SQRT1_2);
INSTANTIATE_TEST_SUITE_P(Positions, Blends,
                         ::testing::Values(Blend{0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
                                           Blend{1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f},
                                           Blend{0.5f, 0.5f, kCentre, kCentre, kCentre, kCentre},
                                           Blend{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
                                           Blend{0.0f, 0.5f, 0.5f, 0.0f, 0.5f, 0.0f}));

TEST(XFaderProcessor, MixesFromTheSecondSignalToTheFirst) {
    const Factory factory;
    std::vector<std::vector<float>> ab{{1.0f, -2.0f, 0.5f}, {3.0f, 4.0f, 0.5f}};
    for (float mix : {0.0f, 0.25f, 1.0f}) {
        auto fader = factory.createXFaderProcessor(0.5f, 3);
        fader->setMix(mix);
        const auto y = test::channelOf(fader->process(test::viewOf(ab)));
        // A mix of 0 gives the second channel and 1 the first. For the first sample at 0.25 that
        // is 3 + 0.25 * (1 - 3) = 2.5.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(y[i], ab[1][i] + mix * (ab[0][i] - ab[1][i])) << mix;
    }
    auto fader = factory.createXFaderProcessor(1.0f, 3);
    EXPECT_EQ(test::channelOf(fader->process(test::viewOf(ab))), ab[0]) << "the constructor's mix";
}

TEST(XFaderProcessor, RefusesOtherThanTwoChannels) {
    auto fader = Factory().createXFaderProcessor(0.5f, 3);
    std::vector<float> one(3, 0.0f);
    EXPECT_EQ(test::thrownMessage([&] { fader->process(test::viewOf(one)); }),
              "XFaderProcessor requires a two-channel input (A signal and B reference)");
}

TEST(SignalShapers, RefuseAViewWithoutChannels) {
    const Factory factory;
    EXPECT_THROW(factory.createAdditiveProcessor(4)->process(BufferView{}), DspException);
    EXPECT_THROW(factory.createWaveInterpolatorProcessor(4)->process(BufferView{}), DspException);
}

} // namespace
} // namespace tk::dsp
