/*
 * Checks a detector that outputs zeros except where it reports: the peak of the half-wave just
 * finished at a zero crossing, or -1 when the time-out passes without one. Skip and minimum length
 * thin out the crossings that count. Its counts and running peak carry over between calls, so
 * cutting a signal into blocks must not change the reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/generators/IZeroXProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"
#include "support/dsp/ThrownMessage.h"

namespace tk::dsp {
namespace {

std::vector<float> run(IZeroXProcessor& detector, std::vector<float> x) {
    return test::channelOf(detector.process(test::viewOf(x)));
}

// A sine of period 40 that never hits zero exactly; it starts positive.
// Forty samples a period, half a sample late: no sample lands on a zero.
std::vector<float> sine(std::size_t n, float amplitude = 0.8f) {
    return test::sine(n, 1.0, 40.0, amplitude, std::numbers::pi / 40.0);
}

// Collects the positions of positive outputs only, which leaves out the -1 of a time-out.
std::vector<std::size_t> reports(const std::vector<float>& y) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (y[i] > 0.0f)
            at.push_back(i);
    return at;
}

TEST(ZeroXProcessor, ReportsThePeakOfEveryHalfWaveAtItsEnd) {
    auto detector = Factory().createZeroXProcessor(400, 100000);
    const auto y = run(*detector, sine(400));
    // The first sample crosses from the initial negative extreme.
    EXPECT_FLOAT_EQ(y[0], 1e-5f);
    // Half-waves last 20 samples, and each is reported on the first sample of the next one: the
    // value at 20 is the peak of samples 0 to 19.
    const std::vector<std::size_t> expected{0,   20,  40,  60,  80,  100, 120, 140, 160, 180,
                                            200, 220, 240, 260, 280, 300, 320, 340, 360, 380};
    EXPECT_EQ(reports(y), expected);
    // The largest sample of each half-wave lies half a sample off the crest.
    for (std::size_t i = 20; i < 400; i += 20)
        EXPECT_NEAR(y[i], 0.8 * std::cos(M_PI / 40.0), 1e-5) << i;
}

TEST(ZeroXProcessor, WithSkipOneEverySecondCrossingIsReported) {
    auto detector = Factory().createZeroXProcessor(400, 100000);
    detector->setSkip(1);
    const auto y = run(*detector, sine(400));
    // The crossing at 0 is skipped and the one at 20 reported, so reports come a full period of 40
    // samples apart.
    const std::vector<std::size_t> expected{20, 60, 100, 140, 180, 220, 260, 300, 340, 380};
    EXPECT_EQ(reports(y), expected);
}

TEST(ZeroXProcessor, CrossingsCloserThanTheMinimumLengthDoNotCount) {
    auto detector = Factory().createZeroXProcessor(64, 100000);
    detector->setMinLength(3);
    std::vector<float> x(64);
    // The sign flips on every sample, so without the minimum length each one would be a crossing.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = (i % 2 == 0) ? 0.5f : -0.5f;
    const auto counted = reports(run(*detector, x));
    // At least two reports are needed, or the loop below would have no gap to check.
    ASSERT_GE(counted.size(), 2u);
    for (std::size_t k = 1; k < counted.size(); ++k)
        EXPECT_GE(counted[k] - counted[k - 1], 3u);
}

TEST(ZeroXProcessor, ASilentInputReportsMinusOneEveryTimeOut) {
    auto detector = Factory().createZeroXProcessor(200, 50);
    const auto y = run(*detector, std::vector<float>(200, 0.0f));
    // With a time-out of 50 the marks fall on samples 49, 99, 149 and 199, so the count starts
    // again after each report.
    for (std::size_t i = 0; i < y.size(); ++i)
        EXPECT_EQ(y[i], (i + 1) % 50 == 0 ? -1.0f : 0.0f) << i;
}

TEST(ZeroXProcessor, SplitAndWholeRunsAgree) {
    const Factory factory;
    auto whole = factory.createZeroXProcessor(1000, 75);
    auto split = factory.createZeroXProcessor(8, 75);
    // A skip of 2 keeps a count running over several half-waves of 20 samples, so it has to
    // survive block boundaries along with the peak.
    whole->setSkip(2);
    split->setSkip(2);
    const auto x = sine(1000);
    const auto expected = run(*whole, x);
    std::vector<float> joined;
    std::size_t at = 0;
    for (std::size_t len : test::awkwardBlocks(x.size())) {
        const auto part = run(*split, {x.begin() + long(at), x.begin() + long(at + len)});
        joined.insert(joined.end(), part.begin(), part.end());
        at += len;
    }
    EXPECT_EQ(joined, expected);
}

TEST(ZeroXProcessor, ATimeOutOfZeroIsRefused) {
    // Creation itself must throw, as nothing is processed inside the lambda.
    EXPECT_EQ(test::thrownMessage([] { Factory().createZeroXProcessor(64, 0); }),
              "ZeroXProcessor timeout has to be longer than 0");
    EXPECT_THROW(Factory().createZeroXProcessor(64, 1)->process(BufferView{}), DspException);
}

} // namespace
} // namespace tk::dsp
