/*
 * Checks the level shown for each channel of a clip at a given position. The samples around that
 * position are reduced to an RMS value, turned into decibels and shifted by the gain, and the
 * range from -60 to 0 dB is then mapped to 0 to 1. Most clips hold only full-scale samples and
 * zeros, so the expected RMS follows from counting the loud samples in the window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "core/engine/ClipLevelMeter.h"
#include "core/engine/IClipLevelMeter.h"
#include "core/factory/IModelFactory.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Gain.h"

namespace tk::qel::core {
namespace {

using Channels = std::vector<std::vector<float>>;

// A 48 kHz mono clip of 10000 samples that is silent except for the given
// index range, which holds full-scale samples.
AudioClip loudBetween(std::size_t begin, std::size_t end, std::size_t length = 10000) {
    // The end index is exclusive and must not exceed the length. The sign alternates, but squaring
    // removes it, so every loud sample adds exactly 1 to the sum of squares.
    std::vector<float> samples(length, 0.0f);
    for (std::size_t i = begin; i < end; ++i)
        samples[i] = (i % 2 == 0) ? 1.0f : -1.0f;
    return AudioClip(Channels{samples}, 48000.0);
}

// Maps -60 dB to 0, -30 dB to 0.5 and 0 dB to 1. Nothing is clamped here, so callers pass values
// within that range.
float levelOfDb(double db) {
    return static_cast<float>((db + 60.0) / 60.0);
}

TEST(ClipLevelMeter, AFullScaleSquareWaveAtUnityGainShowsOneAndSilenceShowsZero) {
    std::vector<float> square(4800);
    for (std::size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 24) % 2 == 0 ? 1.0f : -1.0f;
    // The second channel is silent, which shows that channels are measured separately and that an
    // RMS of zero, whose logarithm is not finite, still gives 0.
    const AudioClip clip(Channels{square, std::vector<float>(4800, 0.0f)}, 48000.0);
    const std::vector<float> levels = ClipLevelMeter().displayLevels(clip, 0.5f, 0.0f);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_FLOAT_EQ(levels[0], 1.0f);
    EXPECT_FLOAT_EQ(levels[1], 0.0f);
}

TEST(ClipLevelMeter, GainShiftsTheLevelAndMinusSixtyDecibelsShowsNothing) {
    // A constant 1 has an RMS of 0 dB, so the level depends on the gain alone. At 6 dB the mapping
    // would give 1.1, which has to be limited to 1.
    const AudioClip clip(Channels{std::vector<float>(4800, 1.0f)}, 48000.0);
    const ClipLevelMeter meter;
    EXPECT_FLOAT_EQ(meter.displayLevels(clip, 0.5f, -60.0f)[0], 0.0f);
    EXPECT_NEAR(meter.displayLevels(clip, 0.5f, -30.0f)[0], 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(meter.displayLevels(clip, 0.5f, 6.0f)[0], 1.0f);
}

// The window at 48 kHz is 720 samples on either side of the centre, cut at
// the clip's ends: one loud sample just inside it counts, one just outside
// does not.
struct WindowCase {
    float position;
    std::size_t loudBegin;
    std::size_t loudEnd;
    std::size_t windowSamples; // samples the RMS is taken over
    std::size_t loudInWindow;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of WindowCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << "position " << c.position << ", loud " << c.loudBegin << ".." << c.loudEnd;
}

class ClipLevelMeterWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(ClipLevelMeterWindow, AveragesOverTheSamplesOfTheWindowOnly) {
    const WindowCase& c = GetParam();
    const std::vector<float> levels =
        ClipLevelMeter().displayLevels(loudBetween(c.loudBegin, c.loudEnd), c.position, 0.0f);
    // One loud sample in 720 gives about -28.6 dB and a level near 0.524. In 1440 it gives about
    // -31.6 dB and 0.474, so a window of the wrong size fails clearly.
    const double rms =
        std::sqrt(static_cast<double>(c.loudInWindow) / static_cast<double>(c.windowSamples));
    // A silent window skips the logarithm and expects exactly 0.
    const float expected =
        c.loudInWindow == 0 ? 0.0f : levelOfDb(Gain::linearToDecibels(rms, -60.0));
    EXPECT_NEAR(levels[0], expected, 1e-6f);
}

// The window includes its first sample and excludes its end: around 5000 it runs from 5000 - 720 =
// 4280 up to but not including 5720. At either end of the clip only one half remains, hence 720
// samples instead of 1440.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipLevelMeterWindow,
    testing::Values(
        // Position 0 uses samples 0..719.
        WindowCase{0.0f, 719, 720, 720, 1}, WindowCase{0.0f, 720, 721, 720, 0},
        // Position 1 uses the last 720 samples, 9280..9999.
        WindowCase{1.0f, 9280, 9281, 720, 1}, WindowCase{1.0f, 9279, 9280, 720, 0},
        // Position 0.5 (centre 5000) uses 4280..5719.
        WindowCase{0.5f, 4280, 4281, 1440, 1}, WindowCase{0.5f, 5719, 5720, 1440, 1},
        WindowCase{0.5f, 4279, 4280, 1440, 0}, WindowCase{0.5f, 5720, 5721, 1440, 0},
        // Positions outside 0..1 and NaN are clamped (NaN to 0).
        WindowCase{-3.0f, 0, 1, 720, 1}, WindowCase{7.0f, 9999, 10000, 720, 1},
        WindowCase{std::numeric_limits<float>::quiet_NaN(), 0, 1, 720, 1}));

TEST(ClipLevelMeter, TheFactoryMakesOne) {
    const std::unique_ptr<IClipLevelMeter> meter = modelFactory().createClipLevelMeter();
    EXPECT_FLOAT_EQ(meter->displayLevels(loudBetween(0, 10000), 0.5f, 0.0f)[0], 1.0f);
}

TEST(ClipLevelMeter, AnEmptyClipGivesZeroPerChannel) {
    const AudioClip clip(Channels{{}, {}}, 48000.0);
    // There is nothing to average, but the result still needs one entry per channel.
    EXPECT_EQ(ClipLevelMeter().displayLevels(clip, 0.5f, 0.0f), (std::vector<float>{0.0f, 0.0f}));
}

TEST(ClipLevelMeter, AClipShorterThanTheWindowUsesAllOfIt) {
    const AudioClip clip(Channels{{1.0f, 0.0f, 0.0f, 0.0f}}, 48000.0);
    const float level = ClipLevelMeter().displayLevels(clip, 0.5f, 0.0f)[0];
    // One loud sample in four gives an RMS of sqrt(1/4) = 0.5, about -6 dB, and a level near 0.9.
    // Dividing by the full window length instead would give far less.
    EXPECT_NEAR(level, levelOfDb(20.0 * std::log10(0.5)), 1e-6f);
}

TEST(ClipLevelMeter, ATinyOrNegativeRateStillLooksAtOneSampleEachSide) {
    // Scaled from 720 samples at 48 kHz, a rate of 10 gives less than one sample and the negative
    // rate a negative count. Both must end up as one sample on either side. A wider window would
    // take in the zeros and lower the level.
    for (const double rate : {10.0, -48000.0}) {
        const AudioClip clip(Channels{{0.0f, 1.0f, 1.0f, 0.0f}}, rate);
        // Centre 2 (0.5 · 4): the window is samples 1 and 2.
        EXPECT_FLOAT_EQ(ClipLevelMeter().displayLevels(clip, 0.5f, 0.0f)[0], 1.0f) << rate;
    }
}

} // namespace
} // namespace tk::qel::core
