/*
 * Checks that a signal comes back weighted sample by sample with 0.5 - 0.5 cos(2 pi i / (N - 1)),
 * where N is the length of the view passed in. Inputs are wrapped by test::viewOf, processed, and
 * read back through test::channelOf or straight from the returned view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/filters/HannWindowProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

TEST(HannWindowProcessor, FiveOnesGiveTheTextbookWindow) {
    HannWindowProcessor window;
    std::vector<float> ones(5, 1.0f);
    const auto out = test::channelOf(window.process(test::viewOf(ones)));
    const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
    ASSERT_EQ(out.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(HannWindowProcessor, WeightsEachSampleOfAnOddLengthSignal) {
    auto window = Factory().createHannWindowProcessor();
    std::vector<float> x = test::seededNoise(513, 17);
    const auto out = test::channelOf(window->process(test::viewOf(x)));
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The divisor is the length less one: 513 samples give 512, so the weight is 0 at both
        // ends and exactly 1 at sample 256.
        const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / 512.0);
        ASSERT_NEAR(out[i], w * x[i], 1e-6) << i;
    }
}

TEST(HannWindowProcessor, OneSampleIsCopiedAndNoSamplesGiveAnEmptyView) {
    HannWindowProcessor window;
    std::vector<float> one{0.75f};
    const BufferView single = window.process(test::viewOf(one));
    ASSERT_EQ(single.numFrames, 1u);
    EXPECT_EQ(single.channels[0][0], 0.75f);

    std::vector<float> none;
    const BufferView empty = window.process(test::viewOf(none));
    EXPECT_EQ(empty.numChannels, 0u);
    EXPECT_EQ(empty.numFrames, 0u);
    EXPECT_EQ(empty.channels[0], nullptr);
}

TEST(HannWindowProcessor, KeepsItsBufferWhileTheLengthStaysAndRefusesAViewWithoutChannels) {
    HannWindowProcessor window;
    std::vector<float> x(64, 1.0f);
    const float* first = window.process(test::viewOf(x)).channels[0];
    // Equal addresses mean that a view kept from the first call shows the samples of the second,
    // so copy a result before processing again.
    EXPECT_EQ(window.process(test::viewOf(x)).channels[0], first);
    EXPECT_THROW(window.process(BufferView{}), DspException);
}

} // namespace
} // namespace tk::dsp
