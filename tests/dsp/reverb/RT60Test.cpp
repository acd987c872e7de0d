/*
 * Feeds ones through the decay, so that the output is the envelope itself, and compares it with a
 * constant factor per sample followed by a half-cosine fade. Each call of the helper makes a new
 * processor and sets its time before processing, so no state passes between signals.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/reverb/IRT60.h"

namespace tk::dsp {
namespace {

using Seconds = std::chrono::duration<float>;

std::vector<float> decayedOnes(float rt60, std::size_t length) {
    auto decay = Factory().createRT60(48000.0f);
    decay->setRT60(Seconds(rt60));
    std::vector<float> x(length, 1.0f);
    decay->process(x);
    return x;
}

TEST(RT60, FallsBySixtyDecibelsOverTheDecayLengthAndFadesTheLastFiveMillisecondsToZero) {
    const std::size_t length = 100000, fade = 240;
    const auto x = decayedOnes(1.5f, length);
    // 1.5 s at 48 kHz is 72000 samples, and -60 dB is an amplitude of 0.001.
    const double d = std::pow(0.001, 1.0 / 72000.0);
    for (std::size_t k = 1; k < length - fade; ++k)
        ASSERT_NEAR(x[k] / x[k - 1], d, 1e-6) << "sample " << k;
    EXPECT_NEAR(x[72000], 0.001f, 0.001f * 0.01f);
    // A longer signal carries the same envelope unfaded past this length.
    const auto envelope = decayedOnes(1.5f, length + fade);
    for (std::size_t j = 1; j <= fade; ++j) {
        // j = 1 is sample 99760 and j = 240 is sample 99999, where the window reaches zero.
        const std::size_t k = length - fade + j - 1;
        const double window = (std::cos(M_PI * double(j) / double(fade)) + 1.0) / 2.0;
        ASSERT_NEAR(x[k], envelope[k] * window, 1e-6 * envelope[k]) << "sample " << k;
    }
    EXPECT_EQ(x.back(), 0.0f);
}

TEST(RT60, ASignalShorterThanTheFadeIsFadedOverItsWholeLength) {
    const auto x = decayedOnes(1.0f, 100);
    for (std::size_t k = 1; k < x.size(); ++k)
        EXPECT_LT(x[k], x[k - 1]);
    // The first sample has the first fade step, about 0.99975, but no decay yet.
    EXPECT_NEAR(x[0], (std::cos(M_PI / 100.0) + 1.0) / 2.0, 1e-5);
    EXPECT_EQ(x.back(), 0.0f);
}

TEST(RT60, ATimeBelowOneSampleNegativeOrNaNSilencesTheSignal) {
    // 1/96000 s is half a sample at 48 kHz.
    for (float rt60 : {0.0f, 1.0f / 96000.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                       -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(decayedOnes(rt60, 500), std::vector<float>(500, 0.0f)) << rt60;
}

TEST(RT60, AnInfiniteTimeLeavesTheSignalFlatBeforeTheFade) {
    const auto x = decayedOnes(std::numeric_limits<float>::infinity(), 1000);
    for (std::size_t k = 0; k < 1000 - 240; ++k)
        ASSERT_EQ(x[k], 1.0f);
    EXPECT_EQ(x.back(), 0.0f);
}

} // namespace
} // namespace tk::dsp
