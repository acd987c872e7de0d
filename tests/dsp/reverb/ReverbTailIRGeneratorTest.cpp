#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "support/dsp/BandDecay.h"
#include "support/dsp/FakeHrtfDatabase.h"

namespace tk::dsp {
namespace {

using Seconds = std::chrono::duration<float>;
constexpr double kRate = 48000.0;

std::unique_ptr<IReverbTailIRGenerator> makeGenerator(const IHrtfDatabase& database,
                                                      std::size_t channels,
                                                      std::size_t startIps = 2000,
                                                      std::size_t endIps = 3000) {
    auto generator = Factory().createReverbTailIRGenerator(channels, float(kRate), database);
    generator->setStartIps(startIps);
    generator->setEndIps(endIps);
    return generator;
}

struct DecayCase {
    float damping;
    // Largest relative error allowed in any band.
    double tolerance;
};

class ReverbTailDecay : public ::testing::TestWithParam<DecayCase> {};

// Each band is measured over half an octave around the centre of the
// generator's band (the lowest and highest over 40-180 Hz and 18-23 kHz), on
// the summed energies of 4 responses of 2 channels at a constant density (a
// rising density would lengthen every measured time by about 2 %).
//
// The tolerances come from 30 runs of 4 responses per case. Damping 0: every
// band within 5.2 % of RT60. With damping each band also holds the slower
// band below it, 24 dB per octave down at the crossover but decaying more
// slowly, so the measured times run long: on average +3 % at damping 0.4 and
// +11 to +16 % in bands 1-6 at damping 1 (largest seen 8.4 % and 19 %).
// Measured on one band alone, the decays agree within 2 %.
TEST_P(ReverbTailDecay, EveryBandsEnergyDecaysAtItsRequestedTime) {
    const auto [damping, tolerance] = GetParam();
    const float rt60 = 1.0f;
    test::FakeHrtfDatabase database; // flat diffuse field: the equaliser passes the tail
    auto generator = makeGenerator(database, 2, 2500, 2500);
    generator->setRT60(Seconds(rt60));
    generator->setHFDamping(damping);
    std::vector<std::vector<float>> ensemble;
    for (int run = 0; run < 4; ++run)
        for (auto& channel : generator->generate()) {
            ASSERT_EQ(channel.size(), std::size_t(std::round(1.6 * rt60 * kRate)));
            ensemble.push_back(std::move(channel));
        }
    for (std::size_t band = 0; band < 8; ++band) {
        double lo = 40.0, hi = 180.0;
        if (band == 7) {
            lo = 18000.0;
            hi = 23000.0;
        } else if (band > 0) {
            const double centre = 250.0 * std::pow(2.0, double(band) - 0.5);
            lo = centre / std::pow(2.0, 0.25);
            hi = centre * std::pow(2.0, 0.25);
        }
        const double expected = rt60 * std::pow(std::pow(0.1, damping), double(band) / 7.0);
        const std::size_t frame = test::frameForDecay(expected, kRate);
        EXPECT_NEAR(test::measuredRT60(ensemble, lo, hi, kRate, -35.0, frame), expected,
                    tolerance * expected)
            << "band " << band;
    }
}

INSTANTIATE_TEST_SUITE_P(Dampings, ReverbTailDecay,
                         ::testing::Values(DecayCase{0.0f, 0.10}, DecayCase{0.4f, 0.13},
                                           DecayCase{1.0f, 0.30}));

TEST(ReverbTailIRGenerator, ChannelsShareTheirNoiseBelowTheCrossoverOnly) {
    test::FakeHrtfDatabase database;
    auto generator = makeGenerator(database, 3);
    generator->setRT60(Seconds(1.0f));
    const auto response = generator->generate();
    ASSERT_EQ(response.size(), 3u);
    for (std::size_t c = 1; c < response.size(); ++c) {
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
        EXPECT_NEAR(highDifference / highChannel, 2.0, 0.3) << "channel " << c;
    }
}

TEST(ReverbTailIRGenerator, EveryGenerationDrawsNewNoise) {
    test::FakeHrtfDatabase database;
    auto generator = makeGenerator(database, 1);
    generator->setRT60(Seconds(0.2f));
    EXPECT_NE(generator->generate(), generator->generate());
}

TEST(ReverbTailIRGenerator, AZeroOrNegativeTimeGivesEmptyChannels) {
    test::FakeHrtfDatabase database;
    auto generator = makeGenerator(database, 2);
    for (float rt60 : {0.0f, -1.0f, std::nanf("")}) {
        generator->setRT60(Seconds(rt60));
        EXPECT_EQ(generator->generate(), std::vector<std::vector<float>>(2)) << rt60;
    }
}

TEST(ReverbTailIRGenerator, ImposesTheDiffuseFieldMagnitudeOfTheDatabase) {
    // A diffuse field that falls towards high frequencies leaves the top of
    // the tail weaker than a flat one does.
    test::FakeHrtfDatabase flat, falling;
    falling.magnitude = [](std::size_t count) {
        std::vector<float> m(count);
        for (std::size_t k = 0; k < count; ++k)
            m[k] = 1.0f - 0.9f * float(k) / float(count - 1);
        return m;
    };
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
    EXPECT_LT(ratio(falling), 0.3 * ratio(flat));
}

} // namespace
} // namespace tk::dsp
