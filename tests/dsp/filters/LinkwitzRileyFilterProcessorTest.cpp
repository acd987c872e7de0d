/*
 * Splits signals into a low and a high band and checks the gain of each, their sum, and how the
 * state runs on between calls. Gains are read from impulse responses, so each test that measures
 * them starts from a newly created crossover. Unlike the processors that return a view, this one
 * writes into two vectors given by the caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

constexpr double kRate = 48000.0;

struct Bands {
    std::vector<float> low, high;
};

// The spectrum of an impulse response is the gain of the filter, so one call gives both bands at
// every frequency the tests ask for. The crossover must not have processed anything before, since
// its state carries over and would add a tail to the response.
Bands impulseBands(ILinkwitzRileyFilterProcessor& crossover, std::size_t length = 16384) {
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;
    Bands b;
    crossover.process(impulse, b.low, b.high);
    return b;
}

TEST(LinkwitzRileyFilterProcessor, StartsAt1000HzWhereBothBandsAreSixDecibelsDown) {
    const Factory factory;
    auto crossover = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    const Bands b = impulseBands(*crossover);
    EXPECT_NEAR(test::magnitudeAt(b.low, 1000.0, kRate), 0.5, 1e-3);
    EXPECT_NEAR(test::magnitudeAt(b.high, 1000.0, kRate), 0.5, 1e-3);
}

TEST(LinkwitzRileyFilterProcessor, BandsFallAtTwentyFourDecibelsPerOctaveAwayFromTheCrossover) {
    const Factory factory;
    auto crossover = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    crossover->setCrossOverFrequency(2000.0f);
    const Bands b = impulseBands(*crossover);
    // Butterworth squared: |L| = 1 / (1 + (f/fc)^4) in the analogue prototype.
    EXPECT_NEAR(test::magnitudeAt(b.low, 2000.0, kRate), 0.5, 1e-3);
    EXPECT_NEAR(test::magnitudeAt(b.low, 100.0, kRate), 1.0, 1e-3);
    // Two octaves above the crossover (8000 / 2000)^4 is 256, so the prototype gives 1 / 257,
    // about 0.0039, just under the bound of 0.005. The high band mirrors this two octaves below,
    // at 500 Hz.
    EXPECT_LT(test::magnitudeAt(b.low, 8000.0, kRate), 1.0 / 200.0);
    EXPECT_LT(test::magnitudeAt(b.high, 500.0, kRate), 1.0 / 200.0);
    EXPECT_NEAR(test::magnitudeAt(b.high, 20000.0, kRate), 1.0, 1e-3);
}

TEST(LinkwitzRileyFilterProcessor, TheTwoBandsSumToAnAllPass) {
    const Factory factory;
    auto crossover = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    crossover->setCrossOverFrequency(700.0f);
    const Bands b = impulseBands(*crossover);
    std::vector<float> sum(b.low.size());
    for (std::size_t n = 0; n < sum.size(); ++n)
        sum[n] = b.low[n] + b.high[n];
    // At 700 Hz each band has a gain of one half, so the sum reaches 1 only if both bands are in
    // phase there.
    for (double hz : {20.0, 300.0, 600.0, 700.0, 800.0, 1400.0, 5000.0, 23000.0})
        EXPECT_NEAR(test::magnitudeAt(sum, hz, kRate), 1.0, 1e-4) << hz << " Hz";
}

TEST(LinkwitzRileyFilterProcessor, ConsecutiveCallsContinueOneSignal) {
    const Factory factory;
    auto whole = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    auto split = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    const std::vector<float> x = test::seededNoise(1001, 3);
    Bands expected;
    whole->process(x, expected.low, expected.high);

    std::vector<float> low, high;
    std::size_t at = 0;
    for (std::size_t n : test::awkwardBlocks(x.size())) {
        const std::vector<float> block(x.begin() + long(at), x.begin() + long(at + n));
        Bands part;
        split->process(block, part.low, part.high);
        ASSERT_EQ(part.low.size(), n);
        ASSERT_EQ(part.high.size(), n);
        low.insert(low.end(), part.low.begin(), part.low.end());
        high.insert(high.end(), part.high.begin(), part.high.end());
        at += n;
    }
    // Exact equality holds only if the filter state is carried across every block boundary
    // unchanged.
    EXPECT_EQ(low, expected.low);
    EXPECT_EQ(high, expected.high);
}

TEST(LinkwitzRileyFilterProcessor, AnEmptyInputGivesEmptyBands) {
    const Factory factory;
    auto crossover = factory.createLinkwitzRileyFilterProcessor(48000.0f);
    // The vectors start with unequal, non-zero lengths to show that old contents are dropped
    // rather than left behind when there is nothing to filter.
    std::vector<float> low(5, 1.0f), high(3, 1.0f);
    crossover->process({}, low, high);
    EXPECT_TRUE(low.empty());
    EXPECT_TRUE(high.empty());
}

} // namespace
} // namespace tk::dsp
