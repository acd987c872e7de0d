#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/filters/IFilterBankProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"
#include "support/dsp/ThrownMessage.h"

namespace tk::dsp {
namespace {

constexpr float kFilterBankRate = 48000.0f;

std::vector<std::vector<float>> allBands(const BufferView& view) {
    std::vector<std::vector<float>> bands;
    for (std::size_t b = 0; b < view.numChannels; ++b)
        bands.push_back(test::channelOf(view, b));
    return bands;
}

std::vector<std::vector<float>> impulseBands(std::size_t bandCount, std::size_t length) {
    const Factory factory;
    auto bank = factory.createFilterBankProcessor(bandCount, kFilterBankRate, length);
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;
    return allBands(bank->process(test::viewOf(impulse)));
}

TEST(FilterBankProcessor, BandCountsOutsideOneToSixteenAreRefused) {
    const Factory factory;
    EXPECT_EQ(
        test::thrownMessage([&] { factory.createFilterBankProcessor(0, kFilterBankRate, 64); }),
        "FilterBankProcessor requires at least one band");
    EXPECT_EQ(
        test::thrownMessage([&] { factory.createFilterBankProcessor(17, kFilterBankRate, 64); }),
        "FilterBankProcessor band count exceeds BufferView::maxChannels");
    EXPECT_NO_THROW(factory.createFilterBankProcessor(16, kFilterBankRate, 64));
}

TEST(FilterBankProcessor, OneBandReturnsTheInputItself) {
    const Factory factory;
    auto bank = factory.createFilterBankProcessor(1, kFilterBankRate, 333);
    std::vector<float> x = test::seededNoise(333, 5);
    const BufferView out = bank->process(test::viewOf(x));
    ASSERT_EQ(out.numChannels, 1u);
    EXPECT_EQ(test::channelOf(out), x);
}

class BankSizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BankSizes, WithUnitBandGainsTheBandsAddUpToTheInputsMagnitudeSpectrum) {
    const std::size_t bandCount = GetParam();
    const auto bands = impulseBands(bandCount, 32768);
    ASSERT_EQ(bands.size(), bandCount);
    std::vector<float> sum(bands[0].size(), 0.0f);
    for (const auto& band : bands)
        for (std::size_t n = 0; n < sum.size(); ++n)
            sum[n] += band[n];
    // Every crossover and the octaves between them, where a sum of bands that
    // meet out of phase would dip.
    for (double hz = 20.0; hz < 23000.0; hz *= 1.189207) // quarter octaves
        EXPECT_NEAR(test::magnitudeAt(sum, hz, kFilterBankRate), 1.0, 2e-4) << hz << " Hz";
    for (double hz : {125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0, 16000.0})
        EXPECT_NEAR(test::magnitudeAt(sum, hz, kFilterBankRate), 1.0, 2e-4) << hz << " Hz";
}

// With more bands the lowest crossovers fall far below the audio band (62.5 Hz
// for 10, 1 Hz for 16), where single-precision sections drift from the ideal
// all-pass by more than this bound.
INSTANTIATE_TEST_SUITE_P(Counts, BankSizes, ::testing::Values(2, 3, 5, 8));

TEST(FilterBankProcessor, EightBandsAt48kHzSplitAtOctavesFrom250HzTo16kHz) {
    const auto bands = impulseBands(8, 32768);
    const double edges[] = {250, 500, 1000, 2000, 4000, 8000, 16000};
    // Each band holds the octave between its edges: a tone at the band's
    // geometric centre (125 Hz and 20 kHz at the ends) lands mostly in it.
    for (std::size_t b = 0; b < 8; ++b) {
        const double centre =
            b == 0 ? 125.0 : (b == 7 ? 20000.0 : std::sqrt(edges[b - 1] * edges[b]));
        double total = 0.0, own = 0.0;
        for (std::size_t k = 0; k < 8; ++k) {
            const double m = test::magnitudeAt(bands[k], centre, kFilterBankRate);
            total += m * m;
            if (k == b)
                own = m * m;
        }
        EXPECT_GT(own / total, 0.8) << "band " << b;
    }
    // At the lowest edge band 0 is 6 dB down and band 1 as well, times band
    // 1's own low-pass an octave below its edge (1 / (1 + 2^-4)); far below
    // it band 0 passes alone.
    EXPECT_NEAR(test::magnitudeAt(bands[0], 250.0, kFilterBankRate), 0.5, 1e-3);
    EXPECT_NEAR(test::magnitudeAt(bands[1], 250.0, kFilterBankRate), 0.5 / (1.0 + 1.0 / 16.0),
                2e-3);
    EXPECT_NEAR(test::magnitudeAt(bands[0], 30.0, kFilterBankRate), 1.0, 1e-3);
    EXPECT_LT(test::magnitudeAt(bands[1], 30.0, kFilterBankRate), 1e-3);
}

TEST(FilterBankProcessor, SplitAndWholeRunsGiveTheSameBands) {
    const Factory factory;
    auto whole = factory.createFilterBankProcessor(8, kFilterBankRate, 0);
    auto split = factory.createFilterBankProcessor(8, kFilterBankRate, 16);
    std::vector<float> x = test::seededNoise(777, 21);
    const auto expected = allBands(whole->process(test::viewOf(x)));

    std::vector<std::vector<float>> joined(8);
    std::size_t at = 0;
    for (std::size_t n : test::awkwardBlocks(x.size())) {
        std::vector<float> block(x.begin() + long(at), x.begin() + long(at + n));
        const BufferView out = split->process(test::viewOf(block));
        ASSERT_EQ(out.numChannels, 8u);
        ASSERT_EQ(out.numFrames, n);
        for (std::size_t b = 0; b < 8; ++b)
            joined[b].insert(joined[b].end(), out.channels[b], out.channels[b] + n);
        at += n;
    }
    EXPECT_EQ(joined, expected);
}

TEST(FilterBankProcessor, AViewWithoutChannelsIsRefused) {
    const Factory factory;
    auto bank = factory.createFilterBankProcessor(4, kFilterBankRate, 8);
    EXPECT_THROW(bank->process(BufferView{}), DspException);
}

} // namespace
} // namespace tk::dsp
