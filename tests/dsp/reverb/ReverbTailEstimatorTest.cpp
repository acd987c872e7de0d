/*
 * Checks the estimators that turn a room into the tail's onset in samples and its start level as a
 * linear gain. Expected values follow from volume V and surface S. The helpers set all inputs on a
 * new estimator before calling estimate(), so defaults show only where a test bypasses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/base/Factory.h"
#include "dsp/reverb/IReverbTailOnsetEstimator.h"
#include "dsp/reverb/IReverbTailStartLevelEstimator.h"

namespace tk::dsp {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

float onsetOf(float w, float d, float h) {
    auto onset = Factory().createReverbTailOnsetEstimator();
    onset->setRoomWidth(w);
    onset->setRoomDepth(d);
    onset->setRoomHeight(h);
    return onset->estimate();
}

float levelOf(float w, float d, float h, float absorption) {
    auto level = Factory().createReverbTailStartLevelEstimator();
    level->setRoomWidth(w);
    level->setRoomDepth(d);
    level->setRoomHeight(h);
    level->setAbsorption(absorption);
    return level->estimate();
}

TEST(ReverbTailOnsetEstimator, DefaultRoomStartsTheTailAfter30Point75Milliseconds) {
    // V = 300 and S = 320 give V / S = 0.9375 m, and (12 + 20 · 0.9375) ms · 48 = 1476 samples.
    EXPECT_NEAR(Factory().createReverbTailOnsetEstimator()->estimate(), 1476.0f, 1e-3f);
    EXPECT_NEAR(onsetOf(10, 10, 3), 1476.0f, 1e-3f);
}

TEST(ReverbTailOnsetEstimator, OnsetGrowsWithVolumeOverSurface) {
    // 30 m cube: V / S = 5, (12 + 100) ms.
    EXPECT_NEAR(onsetOf(30, 30, 30), 0.112f * 48000.0f, 1e-2f);
    // The smallest room: V / S = 1/600 m, (12 + 1/30) ms.
    EXPECT_NEAR(onsetOf(0.01f, 0.01f, 0.01f), (12.0f + 1.0f / 30.0f) * 48.0f, 1e-3f);
}

TEST(ReverbTailOnsetEstimator, SidesBelowOneCentimetreOrNaNCountAsOneCentimetre) {
    const float smallest = onsetOf(0.01f, 5, 5);
    // Exact equality holds only if the side is replaced before volume and surface are computed.
    for (float side : {0.0f, -4.0f, 0.001f, kNaN})
        EXPECT_EQ(onsetOf(side, 5, 5), smallest) << side;
}

TEST(ReverbTailStartLevelEstimator, DefaultRoomMatchesTheEnergyLeftAfterTheOnsetsReflections) {
    // tau is the mean time between reflections, about 10.9 ms here. The onset of 30.75 ms spans
    // about 2.81 of them, each keeping 0.8 of the energy; the square root below turns energy into
    // amplitude.
    const double v = 300.0, s = 320.0, t = (12.0 + 20.0 * v / s) * 0.001,
                 tau = 4.0 * v / (343.0 * s);
    const double expected = 0.015848933 * std::sqrt(std::pow(0.8, t / tau));
    EXPECT_NEAR(Factory().createReverbTailStartLevelEstimator()->estimate(), expected, 1e-7);
}

TEST(ReverbTailStartLevelEstimator, NoAbsorptionGivesMinus36DecibelsAndFullAbsorptionSilence) {
    // With absorption 0 or 1 the energy factor is 1 or 0 after any positive number of reflections,
    // so the room drops out.
    for (const auto& room : {std::array<float, 3>{10, 10, 3}, {1, 2, 3}, {40, 40, 20}}) {
        EXPECT_FLOAT_EQ(levelOf(room[0], room[1], room[2], 0.0f), 0.015848933f);
        EXPECT_EQ(levelOf(room[0], room[1], room[2], 1.0f), 0.0f);
    }
}

TEST(ReverbTailStartLevelEstimator, AbsorptionIsHeldToZeroToOneAndNaNCountsAsZero) {
    EXPECT_EQ(levelOf(10, 10, 3, 1.5f), levelOf(10, 10, 3, 1.0f));
    EXPECT_EQ(levelOf(10, 10, 3, -0.5f), levelOf(10, 10, 3, 0.0f));
    EXPECT_EQ(levelOf(10, 10, 3, kNaN), levelOf(10, 10, 3, 0.0f));
    EXPECT_EQ(levelOf(kNaN, 10, 3, 0.3f), levelOf(0.01f, 10, 3, 0.3f));
}

} // namespace
} // namespace tk::dsp
