#include <gtest/gtest.h>

#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/generators/IPhasorProcessor.h"
#include "support/dsp/BlockViews.h"

namespace tk::dsp {
namespace {

std::vector<float> triggersAt(std::size_t length, std::initializer_list<std::size_t> positions) {
    std::vector<float> x(length, 0.0f);
    for (std::size_t p : positions)
        x[p] = 1.0f;
    return x;
}

std::vector<float> run(IPhasorProcessor& phasor, std::vector<float> x) {
    return test::channelOf(phasor.process(test::viewOf(x)));
}

// Ramps of the given periods one after another, then zeros.
std::vector<float> ramps(std::size_t length, std::initializer_list<std::size_t> periods,
                         float duty = 1.0f) {
    std::vector<float> y;
    for (std::size_t period : periods)
        for (std::size_t p = 0; p < period; ++p)
            y.push_back(float(p) / float(period) / duty);
    y.resize(length, 0.0f);
    return y;
}

void expectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t n = 0; n < got.size(); ++n)
        ASSERT_NEAR(got[n], want[n], 1e-5f) << "sample " << n;
}

TEST(PhasorProcessor, OutputsZeroUntilTheFirstTrigger) {
    auto phasor = Factory().createPhasorProcessor(64);
    EXPECT_EQ(run(*phasor, std::vector<float>(64, 0.0f)), std::vector<float>(64, 0.0f));
}

TEST(PhasorProcessor, ReplaysTheMeasuredPeriodsAsConsecutiveRamps) {
    auto phasor = Factory().createPhasorProcessor(256);
    // Periods: 10 samples from construction to the first trigger, 100 to the second.
    expectNear(run(*phasor, triggersAt(256, {10, 110})), ramps(256, {10, 100}));
}

TEST(PhasorProcessor, WithDutyOneHalfTheRampPassesOneHalfWayAndEndsBelowTwo) {
    auto phasor = Factory().createPhasorProcessor(100);
    phasor->setDutyCycle(0.5f);
    const auto y = run(*phasor, triggersAt(100, {20, 60}));
    expectNear(y, ramps(100, {20, 40}, 0.5f));
    EXPECT_FLOAT_EQ(y[10], 1.0f);
    EXPECT_FLOAT_EQ(y[19], 1.9f);
}

TEST(PhasorProcessor, DutiesBelowAThousandthActAsOneThousandth) {
    auto phasor = Factory().createPhasorProcessor(30);
    phasor->setDutyCycle(0.0f);
    const auto y = run(*phasor, triggersAt(30, {20}));
    EXPECT_NEAR(y[1], 0.05f * 999.99994f, 1e-3f);
    EXPECT_NEAR(y[19], 0.95f * 999.99994f, 1e-2f);
}

TEST(PhasorProcessor, PeriodsAndRampsRunOnAcrossBlocks) {
    // Each block is scanned for triggers before it is written, so a period
    // that ends in a later block starts its ramp there and the ramp runs on
    // into the blocks after it.
    auto phasor = Factory().createPhasorProcessor(32);
    expectNear(run(*phasor, triggersAt(32, {10})), ramps(32, {10}));
    const auto second = run(*phasor, triggersAt(32, {20})); // period 22 + 20
    const auto third = run(*phasor, triggersAt(32, {}));
    for (std::size_t k = 0; k < 32; ++k)
        ASSERT_NEAR(second[k], float(k) / 42.0f, 1e-6f) << k;
    for (std::size_t k = 0; k < 10; ++k)
        ASSERT_NEAR(third[k], float(32 + k) / 42.0f, 1e-6f) << k;
    for (std::size_t k = 10; k < 32; ++k)
        ASSERT_EQ(third[k], 0.0f) << k;
}

TEST(PhasorProcessor, APeriodOfNoSamplesOutputsOneZero) {
    // A trigger on the very first sample measures a period of 0.
    auto phasor = Factory().createPhasorProcessor(12);
    const auto y = run(*phasor, triggersAt(12, {0, 5}));
    std::vector<float> want{0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
    want.resize(12, 0.0f);
    expectNear(y, want);
}

TEST(PhasorProcessor, RefusesAViewWithoutChannels) {
    auto phasor = Factory().createPhasorProcessor(8);
    EXPECT_THROW(phasor->process(BufferView{}), DspException);
}

} // namespace
} // namespace tk::dsp
