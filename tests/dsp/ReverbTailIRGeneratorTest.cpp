/*
 * Measures the tails a generator produces: decay time per band, noise shared between channels,
 * fresh noise per call, the result for unusable times, and the influence of the database's diffuse
 * field. Each test gets its generator from makeGenerator, sets the decay time and, where needed,
 * the damping, and then calls generate, which returns one vector of samples per channel. As the
 * noise is random, the spectral tests compare band energies or decay times within tolerances, not
 * samples.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "dsp/BandDecay.h"
#include "dsp/FakeHrtfDatabase.h"
#include "dsp/Factory.h"
#include "dsp/IReverbTailIRGenerator.h"

namespace tk::dsp {
namespace {

using Seconds = std::chrono::duration<float>;
constexpr double kRate = 48000.0;

// Analysis bands well inside the generator's octave bands (crossovers at
// 250 .. 16000 Hz), away from the crossovers where neighbours overlap.
struct AnalysisBand {
    std::size_t band;
    double loHz, hiHz;
};
// Band 1, for example, is measured at 320 to 400 Hz, inside its octave from 250 to 500 Hz. The
// last range stops at 23000 Hz, below half the sample rate.
const AnalysisBand kBands[] = {{0, 60, 180}, {1, 320, 400}, {2, 600, 800}, {3, 1200, 1600},
                               {4, 2400, 3200}, {5, 4800, 6400}, {6, 9600, 12800}, {7, 19000, 23000}};

std::unique_ptr<IReverbTailIRGenerator> makeGenerator(const IHrtfDatabase& database, std::size_t channels)
{
    auto generator = Factory().createReverbTailIRGenerator(channels, float(kRate), database);
    generator->setStartIps(2000);
    generator->setEndIps(3000);
    return generator;
}

struct DecayCase {
    float rt60;
    float damping;
};

class ReverbTailDecay : public ::testing::TestWithParam<DecayCase> {};

// Tolerance: 10 % of the band's time. Over 200 generated responses the largest
// error seen was about 4 % (band 0, whose few bins make its frames noisy).
TEST_P(ReverbTailDecay, EveryBandDecaysAtItsRequestedTime)
{
    const auto [rt60, damping] = GetParam();
    test::FakeHrtfDatabase database; // flat diffuse field: the equaliser passes the tail
    auto generator = makeGenerator(database, 2);
    generator->setRT60(Seconds(rt60));
    generator->setHFDamping(damping);
    const auto response = generator->generate();
    ASSERT_EQ(response.size(), 2u);
    for (const auto& channel : response) {
        // The response runs for 1.6 times the requested decay time: 1 s gives 76800 samples.
        ASSERT_EQ(channel.size(), std::size_t(std::round(1.6 * rt60 * kRate)));
        for (const auto& b : kBands) {
            // Damping shortens the bands in equal ratios from band 0, which keeps the full time,
            // to band 7, which gets rt60 times 0.1 to the power of damping. With rt60 2 and
            // damping 1 that is 2 s in band 0 and 0.2 s in band 7; with damping 0 all bands share
            // one time.
            const double expected = rt60 * std::pow(std::pow(0.1, damping), double(b.band) / 7.0);
            EXPECT_NEAR(test::measuredRT60(channel, b.loHz, b.hiHz, kRate), expected, 0.1 * expected)
                << "band " << b.band;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TimesAndDampings, ReverbTailDecay,
                         ::testing::Values(DecayCase{1.0f, 0.0f}, DecayCase{1.5f, 0.4f}, DecayCase{2.0f, 1.0f}));

TEST(ReverbTailIRGenerator, ChannelsShareTheirNoiseBelowTheCrossoverOnly)
{
    test::FakeHrtfDatabase database;
    auto generator = makeGenerator(database, 3);
    generator->setRT60(Seconds(1.0f));
    const auto response = generator->generate();
    ASSERT_EQ(response.size(), 3u);
    for (std::size_t c = 1; c < response.size(); ++c) {
        // Subtracting channel 0 cancels whatever the two channels have in common, so the energy
        // left over measures their unshared part.
        std::vector<float> difference(response[0].size());
        for (std::size_t k = 0; k < difference.size(); ++k)
            difference[k] = response[c][k] - response[0][k];
        const auto sum = [](const std::vector<double>& e) {
            double s = 0.0;
            for (double v : e)
                s += v;
            return s;
        };
        // Well below 700 Hz the channels agree (their own parts lie 24 dB per
        // octave lower); well above it they are unrelated noises.
        const double lowChannel = sum(test::bandEnergies(response[0], 50, 200, kRate));
        const double lowDifference = sum(test::bandEnergies(difference, 50, 200, kRate));
        EXPECT_LT(lowDifference, 1e-3 * lowChannel) << "channel " << c;
        const double highChannel = sum(test::bandEnergies(response[0], 3000, 12000, kRate));
        const double highDifference = sum(test::bandEnergies(difference, 3000, 12000, kRate));
        // Unrelated noises of equal energy E differ by a signal of energy 2E, hence a ratio near
        // 2; identical channels would give 0. The margin of 0.3 allows for random variation.
        EXPECT_NEAR(highDifference / highChannel, 2.0, 0.3) << "channel " << c;
    }
}

TEST(ReverbTailIRGenerator, EveryGenerationDrawsNewNoise)
{
    test::FakeHrtfDatabase database;
    auto generator = makeGenerator(database, 1);
    generator->setRT60(Seconds(0.2f));
    // Nothing is set between the two calls, so only newly drawn noise can make the results differ.
    EXPECT_NE(generator->generate(), generator->generate());
}

TEST(ReverbTailIRGenerator, AZeroOrNegativeTimeGivesEmptyChannels)
{
    test::FakeHrtfDatabase database;
    auto generator = makeGenerator(database, 2);
    // NaN belongs here because it fails every ordered comparison: a test for rt60 <= 0 alone would
    // let it through.
    for (float rt60 : {0.0f, -1.0f, std::nanf("")}) {
        generator->setRT60(Seconds(rt60));
        // The channel count is kept: the result is two empty vectors, not an empty outer vector.
        EXPECT_EQ(generator->generate(), std::vector<std::vector<float>>(2)) << rt60;
    }
}

TEST(ReverbTailIRGenerator, ImposesTheDiffuseFieldMagnitudeOfTheDatabase)
{
    // A diffuse field that falls towards high frequencies leaves the top of
    // the tail weaker than a flat one does.
    test::FakeHrtfDatabase flat, falling;
    falling.magnitude = [](std::size_t count) {
        std::vector<float> m(count);
        // Falls in a straight line from 1 at the first bin to 0.1 at the last, and needs a count
        // of at least 2 for the division.
        for (std::size_t k = 0; k < count; ++k)
            m[k] = 1.0f - 0.9f * float(k) / float(count - 1);
        return m;
    };
    // Relating high to low energy within one response cancels its overall level, so tails from
    // different databases and noise draws can be compared.
    const auto ratio = [](const IHrtfDatabase& database) {
        auto generator = makeGenerator(database, 1);
        generator->setRT60(Seconds(0.5f));
        const auto channel = generator->generate()[0];
        double high = 0.0, low = 0.0;
        for (double e : test::bandEnergies(channel, 15000, 20000, kRate))
            high += e;
        for (double e : test::bandEnergies(channel, 1000, 2000, kRate))
            low += e;
        return high / low;
    };
    // Energy goes with the square of the magnitude. With bins spread evenly from 0 to 24000 Hz,
    // the falling field is about 0.34 at 17500 Hz and 0.94 at 1500 Hz, a ratio near 0.13, well
    // under the limit of 0.3.
    EXPECT_LT(ratio(falling), 0.3 * ratio(flat));
}

} // namespace
} // namespace tk::dsp
