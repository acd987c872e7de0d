/*
 * Compares a second-order low-pass with a double-precision reference and pins down how it treats
 * cutoffs outside its range. Every call to process starts from rest, so one processor can filter
 * the same signal twice with equal results, and a signal cut into blocks does not come out as it
 * would in one call. The cutoff is set after creation and stays in force for later calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

constexpr float kLowPassRate = 48000.0f;

// Butterworth biquad (Q = 1/sqrt(2)) in double, from rest.
std::vector<float> referenceLowPass(const std::vector<float>& x, double cutoff) {
    // With Q = 1/sqrt(2), alpha = sin(w0) / (2Q) becomes sin(w0) / sqrt(2). A cutoff of 12000 Hz
    // gives w0 = pi/2 and c = 0, so b0 is about 0.293, b1 0.586, a1 0 and a2 0.172. The gain at 0
    // Hz is then (2 b0 + b1) / (1 + a1 + a2) = 1.
    const double w0 = 2.0 * M_PI * cutoff / kLowPassRate, c = std::cos(w0),
                 alpha = std::sin(w0) / std::sqrt(2.0);
    const double a0 = 1 + alpha, b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, a1 = -2 * c / a0,
                 a2 = (1 - alpha) / a0;
    std::vector<float> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        const double out = b0 * x[n] + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        // The older value must be moved before the newer one is overwritten. The feedback keeps
        // the unrounded double; only the stored sample is narrowed to float.
        x2 = x1;
        x1 = x[n];
        y2 = y1;
        y1 = out;
        y[n] = float(out);
    }
    return y;
}

// Taking x by value gives the view its own copy to point at, so callers can compare the result
// with their untouched signal.
std::vector<float> filter(ILowPassProcessor& lowPass, std::vector<float> x) {
    return test::channelOf(lowPass.process(test::viewOf(x)));
}

class Cutoffs : public ::testing::TestWithParam<float> {};

TEST_P(Cutoffs, EveryCallFiltersFromRestLikeTheReference) {
    auto lowPass = Factory().createLowPassProcessor(kLowPassRate, 256);
    lowPass->setCutoffFrequency(GetParam());
    const auto x = test::seededNoise(256, 12);
    const auto expected = referenceLowPass(x, GetParam());
    const auto first = filter(*lowPass, x);
    for (std::size_t n = 0; n < x.size(); ++n)
        ASSERT_NEAR(first[n], expected[n], 1e-4f) << "sample " << n;
    EXPECT_EQ(filter(*lowPass, x), first) << "no state carries over";
}

INSTANTIATE_TEST_SUITE_P(Frequencies, Cutoffs,
                         ::testing::Values(200.0f, 1000.0f, 5000.0f, 19024.6f, 23976.0f));

TEST(LowPassProcessor, IsThreeDecibelsDownAtItsCutoff) {
    auto lowPass = Factory().createLowPassProcessor(kLowPassRate, 8192);
    lowPass->setCutoffFrequency(3000.0f);
    std::vector<float> impulse(8192, 0.0f);
    impulse[0] = 1.0f;
    const auto h = filter(*lowPass, impulse);
    EXPECT_NEAR(test::magnitudeAt(h, 3000.0, kLowPassRate), M_SQRT1_2, 1e-4);
    EXPECT_NEAR(test::magnitudeAt(h, 0.0, kLowPassRate), 1.0, 1e-4);
}

TEST(LowPassProcessor, ACutoffOfZeroOrBelowPassesTheInputUnchanged) {
    const auto x = test::seededNoise(97, 13);
    for (float cutoff : {0.0f, -100.0f}) {
        auto lowPass = Factory().createLowPassProcessor(kLowPassRate, 97);
        lowPass->setCutoffFrequency(cutoff);
        EXPECT_EQ(filter(*lowPass, x), x) << cutoff;
    }
}

TEST(LowPassProcessor, CutoffsAboveTheLimitActAsTheLimitAndTheDefaultIsAQuarterOfTheRate) {
    const auto x = test::seededNoise(97, 14);
    const Factory factory;
    auto high = factory.createLowPassProcessor(kLowPassRate, 97);
    auto limit = factory.createLowPassProcessor(kLowPassRate, 97);
    high->setCutoffFrequency(30000.0f);
    // 23976 Hz is 0.4995 times the rate, just below the Nyquist frequency of 24000 Hz.
    limit->setCutoffFrequency(23976.0f);
    EXPECT_EQ(filter(*high, x), filter(*limit, x));

    auto fresh = factory.createLowPassProcessor(kLowPassRate, 97);
    auto quarter = factory.createLowPassProcessor(kLowPassRate, 97);
    quarter->setCutoffFrequency(12000.0f);
    EXPECT_EQ(filter(*fresh, x), filter(*quarter, x));
}

TEST(LowPassProcessor, FollowsTheInputLengthAndRefusesAViewWithoutChannels) {
    auto lowPass = Factory().createLowPassProcessor(kLowPassRate, 16);
    EXPECT_EQ(filter(*lowPass, test::seededNoise(5, 1)).size(), 5u);
    // Forty samples exceed the 16 named at creation, and the output still has the length of the
    // input.
    EXPECT_EQ(filter(*lowPass, test::seededNoise(40, 1)).size(), 40u);
    EXPECT_THROW(lowPass->process(BufferView{}), DspException);
}

} // namespace
} // namespace tk::dsp
