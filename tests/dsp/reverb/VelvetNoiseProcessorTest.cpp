/*
 * Checks the velvet noise generator at 48 kHz: where its impulses fall, how large they are, how
 * long the output is and when it repeats. Most tests build a processor with makeNoise, draw one
 * buffer through generate and judge its samples. For impulse placement, gridCells works out the
 * density ramp a second time, so the generator is compared with an independent result. The seed
 * test constructs the processor itself, because the seed is a constructor argument.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/reverb/IVelvetNoiseProcessor.h"
#include "dsp/reverb/VelvetNoiseProcessor.h"

namespace tk::dsp {
namespace {

using VelvetSeconds = std::chrono::duration<double>;

// Passes an empty input, as the length comes from the duration alone, and copies the frames so
// that they can be compared with a later call's. A result without channels becomes an empty vector
// before any channel pointer is read.
std::vector<float> generate(IVelvetNoiseProcessor& noise) {
    const BufferView out = noise.process(BufferView{});
    if (out.numChannels == 0)
        return {};
    return {out.channels[0], out.channels[0] + out.numFrames};
}

std::unique_ptr<IVelvetNoiseProcessor> makeNoise(std::size_t startIps, std::size_t endIps,
                                                 double seconds) {
    auto noise = Factory().createVelvetNoiseProcessor(48000.0f);
    noise->setStartIps(startIps);
    noise->setEndIps(endIps);
    noise->setDuration(VelvetSeconds(seconds));
    return noise;
}

// The grid of the density ramp, step by step: (start index, step) per cell.
std::vector<std::pair<std::size_t, std::size_t>> gridCells(double startIps, double endIps,
                                                           std::size_t n) {
    // Each step follows from the density at its cell's start: 2000 per second gives 48000 / 2000 =
    // 24 samples, and above about 2909 the step rounds to 16. startIps must be above zero, because
    // the first division would otherwise give an infinity that no step can hold.
    std::vector<std::pair<std::size_t, std::size_t>> cells;
    for (std::size_t index = 0; index < n;) {
        const double ips = startIps + (double(index) / double(n)) * (endIps - startIps);
        const auto step = std::size_t(std::max(1.0, std::round(48000.0 / ips)));
        cells.emplace_back(index, step);
        index += step;
    }
    return cells;
}

TEST(VelvetNoiseProcessor, PlacesOneUnitImpulsePerGridStepAsTheDensityRises) {
    auto noise = makeNoise(2000, 3000, 1.0);
    const auto x = generate(*noise);
    ASSERT_EQ(x.size(), 48000u);
    const auto cells = gridCells(2000, 3000, x.size());
    EXPECT_EQ(cells.front().second, 24u);
    EXPECT_EQ(cells.back().second, 16u);

    std::size_t impulses = 0;
    for (const auto& [start, step] : cells) {
        std::size_t inCell = 0;
        for (std::size_t i = start; i < std::min(start + step, x.size()); ++i)
            if (x[i] != 0.0f) {
                ++inCell;
                EXPECT_EQ(std::fabs(x[i]), 1.0f) << "scattering 0 gives magnitude 1";
            }
        EXPECT_LE(inCell, 1u) << "cell at " << start;
        // The end of the buffer may cut the last cell short, with its impulse in the missing part,
        // so only whole cells must hold exactly one.
        if (start + step <= x.size()) {
            EXPECT_EQ(inCell, 1u) << "cell at " << start;
        }
        impulses += inCell;
    }
    std::size_t nonZero = 0;
    for (float v : x)
        nonZero += v != 0.0f;
    EXPECT_EQ(nonZero, impulses) << "nothing between the cells";
}

TEST(VelvetNoiseProcessor, FullScatteringGivesMagnitudesUniformBelowOneAndBothSigns) {
    auto noise = makeNoise(2000, 2000, 2.0);
    noise->setAmplitudeScattering(1.0f);
    const auto x = generate(*noise);
    double sum = 0.0;
    std::size_t count = 0, negative = 0;
    for (float v : x)
        if (v != 0.0f) {
            EXPECT_LT(std::fabs(v), 1.0f);
            sum += std::fabs(v);
            ++count;
            negative += v < 0.0f;
        }
    // 96,000 samples in steps of 24 make 4000 impulses; the bound leaves room for a few whose
    // magnitude comes out as 0. The standard error is then about 0.005 for the mean and 0.008 for
    // the share of negatives, well inside both tolerances.
    ASSERT_GT(count, 3900u);
    EXPECT_NEAR(sum / double(count), 0.5, 0.03);
    EXPECT_NEAR(double(negative) / double(count), 0.5, 0.05);
}

TEST(VelvetNoiseProcessor, PartialScatteringKeepsMagnitudesBetweenOneMinusSAndOne) {
    auto noise = makeNoise(1000, 1000, 1.0);
    noise->setAmplitudeScattering(0.25f);
    for (float v : generate(*noise))
        if (v != 0.0f) {
            EXPECT_GE(std::fabs(v), 0.75f);
            EXPECT_LE(std::fabs(v), 1.0f);
        }
}

TEST(VelvetNoiseProcessor, ADensityOfZeroCountsAsOneImpulsePerSecond) {
    auto noise = makeNoise(0, 0, 2.0);
    const auto x = generate(*noise);
    ASSERT_EQ(x.size(), 96000u);
    std::size_t first = 0, second = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i] != 0.0f)
            ++(i < 48000 ? first : second);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 1u);
}

TEST(VelvetNoiseProcessor, LengthIsTheRoundedDurationAndNothingForEmptyOrInvalidDurations) {
    // Half a frame rounds up to one and 0.4 of a frame down to none.
    const std::vector<std::pair<double, std::size_t>> cases{
        {1.0, 48000},
        {0.001, 48},
        {0.5 / 48000.0, 1},
        {0.4 / 48000.0, 0},
        {0.0, 0},
        {-1.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::infinity(), 0}};
    for (const auto& [seconds, frames] : cases) {
        auto noise = makeNoise(1000, 1000, seconds);
        const BufferView out = noise->process(BufferView{});
        EXPECT_EQ(out.numFrames, frames) << seconds << " s";
        EXPECT_EQ(out.numChannels, frames == 0 ? 0u : 1u) << seconds << " s";
    }
}

TEST(VelvetNoiseProcessor, EveryCallGivesNewNoise) {
    auto noise = makeNoise(1000, 1000, 0.5);
    EXPECT_NE(generate(*noise), generate(*noise));
}

// A seed fixes the whole sequence, call by call, and the noise still
// changes from one call to the next; another seed gives other noise.
TEST(VelvetNoiseProcessor, TheSameSeedGivesTheSameNoiseCallByCall) {
    const auto seeded = [](std::uint32_t seed) {
        auto noise = std::make_unique<VelvetNoiseProcessor>(48000.0f, seed);
        noise->setStartIps(1000);
        noise->setEndIps(1000);
        noise->setAmplitudeScattering(0.5f);
        noise->setDuration(VelvetSeconds(0.5));
        return noise;
    };
    auto first = seeded(7);
    auto second = seeded(7);
    // Each call moves the generator on, so first calls are compared with first calls and second
    // with second.
    const auto firstCall = generate(*first);
    EXPECT_EQ(firstCall, generate(*second));
    const auto secondCall = generate(*first);
    EXPECT_EQ(secondCall, generate(*second));
    EXPECT_NE(firstCall, secondCall);
    EXPECT_NE(firstCall, generate(*seeded(8)));
}

} // namespace
} // namespace tk::dsp
