/*
 * Checks a processor that turns sparse trigger samples into held levels. A non-zero sample ends
 * the period running since the previous trigger, or since creation, and its amplitude is then held
 * for as long as that period lasted. Held periods are written one after another and zeros follow
 * when none is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/generators/IHoldProcessor.h"
#include "support/dsp/BlockViews.h"

namespace tk::dsp {
namespace {

std::vector<float> run(IHoldProcessor& hold, std::vector<float> x) {
    return test::channelOf(hold.process(test::viewOf(x)));
}

// Builds the expected output: each value repeated count times, then zeros up to length.
std::vector<float> held(std::initializer_list<std::pair<float, std::size_t>> levels,
                        std::size_t length) {
    std::vector<float> y;
    for (auto [value, count] : levels)
        y.insert(y.end(), count, value);
    y.resize(length, 0.0f);
    return y;
}

TEST(HoldProcessor, HoldsEachTriggersAmplitudeForTheMeasuredPeriod) {
    auto hold = Factory().createHoldProcessor(256);
    std::vector<float> x(256, 0.0f);
    x[10] = 0.5f;
    x[110] = 0.8f;
    EXPECT_EQ(run(*hold, x), held({{0.5f, 10}, {0.8f, 100}}, 256));
}

TEST(HoldProcessor, ANegativeTriggerHoldsZeroForItsPeriod) {
    auto hold = Factory().createHoldProcessor(40);
    std::vector<float> x(40, 0.0f);
    // The negative trigger still ends a period of 5 samples, so the next one measures 15 - 5 = 10.
    x[5] = -0.7f;
    x[15] = 0.25f;
    EXPECT_EQ(run(*hold, x), held({{0.0f, 5}, {0.25f, 10}}, 40));
}

// Amplitudes under the gate give 0, and those from the limit upwards are boosted. Both boosted
// rows fit a + boost * (1 - a): 0.6 + 0.5 * 0.4 = 0.8 and 0.2 + 0.25 * 0.8 = 0.4.
struct Cooking {
    const char* name;
    float gate, limit, boost;
    float amplitude;
    float expected;
};

class Cookings : public ::testing::TestWithParam<Cooking> {};

TEST_P(Cookings, GateAndBoostShapeTheHeldLevel) {
    const Cooking c = GetParam();
    auto hold = Factory().createHoldProcessor(8);
    hold->setGate(c.gate);
    hold->setBoostLimit(c.limit);
    hold->setBoost(c.boost);
    std::vector<float> x(8, 0.0f);
    x[4] = c.amplitude;
    EXPECT_FLOAT_EQ(run(*hold, x)[0], c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Cookings,
    ::testing::Values(Cooking{"below the gate", 0.3f, 2.0f, 0.0f, 0.2f, 0.0f},
                      Cooking{"at the gate", 0.3f, 2.0f, 0.0f, 0.3f, 0.3f},
                      Cooking{"between gate and limit", 0.1f, 0.8f, 0.5f, 0.6f, 0.6f},
                      Cooking{"at the limit is boosted", 0.1f, 0.6f, 0.5f, 0.6f, 0.8f},
                      Cooking{"default limit boosts all", 0.0f, 0.0f, 0.25f, 0.2f, 0.4f}));

TEST(HoldProcessor, PeriodsAndLevelsRunOnAcrossBlocks) {
    auto hold = Factory().createHoldProcessor(32);
    std::vector<float> first(32, 0.0f), second(32, 0.0f), silence(32, 0.0f);
    first[10] = 0.5f;
    second[20] = 0.75f; // period 22 + 20
    EXPECT_EQ(run(*hold, first), held({{0.5f, 10}}, 32));
    EXPECT_EQ(run(*hold, second), held({{0.75f, 32}}, 32));
    // The period of 42 samples filled the 32 of the second block, so 10 remain here.
    EXPECT_EQ(run(*hold, silence), held({{0.75f, 10}}, 32));
    EXPECT_THROW(hold->process(BufferView{}), DspException);
}

} // namespace
} // namespace tk::dsp
