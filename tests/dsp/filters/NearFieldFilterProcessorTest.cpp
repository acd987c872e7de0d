/*
 * Checks a low shelf that scales frequencies well below 700 Hz by a settable gain and leaves the
 * highs alone. Gains are measured on impulse responses from fresh processors, because the filter
 * memory continues from one process call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/filters/INearFieldFilterProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

constexpr float kNearFieldFilterRate = 48000.0f;

std::vector<float> impulseResponse(INearFieldFilterProcessor& shelf, std::size_t length = 8192) {
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;
    return test::channelOf(shelf.process(test::viewOf(impulse)));
}

TEST(NearFieldFilterProcessor, RaisesTheLowsBelow700HzByTheGivenGain) {
    auto shelf = Factory().createNearFieldFilterProcessor(kNearFieldFilterRate, 8192);
    shelf->setLowFrequencyGain(2.0f);
    const auto h = impulseResponse(*shelf);
    EXPECT_NEAR(test::magnitudeAt(h, 0.0, kNearFieldFilterRate), 2.0, 1e-3);
    // The corner lies at the geometric mean of the two levels, sqrt(2 * 1), which is half the
    // boost in decibels.
    EXPECT_NEAR(test::magnitudeAt(h, 700.0, kNearFieldFilterRate), std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(test::magnitudeAt(h, 20000.0, kNearFieldFilterRate), 1.0, 1e-3);
}

TEST(NearFieldFilterProcessor, GainOneOrNoPositiveGainLeavesTheLevelUnchanged) {
    // Zero, negative and NaN gains are expected to behave like a gain of 1 instead of muting,
    // inverting or poisoning the signal.
    for (float gain : {1.0f, 0.0f, -2.0f, NAN}) {
        auto shelf = Factory().createNearFieldFilterProcessor(kNearFieldFilterRate, 301);
        shelf->setLowFrequencyGain(gain);
        std::vector<float> x = test::seededNoise(301, 15);
        const auto y = test::channelOf(shelf->process(test::viewOf(x)));
        for (std::size_t n = 0; n < x.size(); ++n)
            ASSERT_NEAR(y[n], x[n], 1e-5f) << "gain " << gain << " sample " << n;
    }
}

TEST(NearFieldFilterProcessor, ItsMemoryRunsOnFromBlockToBlock) {
    const Factory factory;
    auto whole = factory.createNearFieldFilterProcessor(kNearFieldFilterRate, 512);
    auto split = factory.createNearFieldFilterProcessor(kNearFieldFilterRate, 256);
    whole->setLowFrequencyGain(1.5f);
    // Both processors need the same gain, since the joined halves are compared bit for bit with
    // the single run.
    split->setLowFrequencyGain(1.5f);
    std::vector<float> x = test::seededNoise(512, 16);
    const auto expected = test::channelOf(whole->process(test::viewOf(x)));
    std::vector<float> first(x.begin(), x.begin() + 256), second(x.begin() + 256, x.end());
    auto joined = test::channelOf(split->process(test::viewOf(first)));
    const auto tail = test::channelOf(split->process(test::viewOf(second)));
    joined.insert(joined.end(), tail.begin(), tail.end());
    EXPECT_EQ(joined, expected);
}

} // namespace
} // namespace tk::dsp
