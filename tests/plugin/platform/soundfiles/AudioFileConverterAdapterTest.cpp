/*
 * Converts sound files to 48 kHz float WAVs with AudioFileConverterAdapter and reads the target
 * back to judge it. A resampled file is compared with an ideal sine within a tolerance, one
 * already at 48 kHz with its source sample by sample. Sources that cannot be decoded must give
 * false and leave no target behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

TEST(AudioFileConverterAdapter, Converts44100HzStereoToA48000HzFloatWavWithTheSameSines) {
    const test::TestFolders folders;
    const auto source = folders.folder().getChildFile("import.wav");
    const auto target = folders.folder().getChildFile("converted.wav");
    ASSERT_TRUE(test::writeSoundFile(source, false, 44100.0, 24,
                                     test::sineChannels(2, 44100, 44100.0, 441.0)));

    ASSERT_TRUE(AudioFileConverterAdapter().convertToEngineSampleRate(
        test::TestFolders::path(source), test::TestFolders::path(target)));

    const auto facts = test::readSoundFileFacts(target);
    EXPECT_EQ(facts.sampleRate, 48000.0);
    ASSERT_EQ(facts.channels, 2);
    EXPECT_EQ(facts.bitsPerSample, 32);
    EXPECT_TRUE(facts.floatingPoint);
    // One second stays one second: 44100 frames at 44.1 kHz become 48000 at 48 kHz.
    ASSERT_EQ(facts.samples[0].size(), 48000u);
    // Away from the ends, each channel is the same sine sampled at 48 kHz.
    const auto ideal = test::sineChannels(2, 48000, 48000.0, 441.0);
    for (std::size_t c = 0; c < 2; ++c) {
        float worst = 0.0f;
        // Skips 2000 frames, about 42 ms, at each end, where a resampling filter has no full set
        // of neighbours to work from.
        for (std::size_t i = 2000; i < 46000; ++i)
            worst = std::max(worst, std::abs(facts.samples[c][i] - ideal[c][i]));
        EXPECT_LT(worst, 1e-3f) << "channel " << c;
    }
}

TEST(AudioFileConverterAdapter, KeepsTheSamplesOfASourceAlreadyAt48000Hz) {
    const test::TestFolders folders;
    const auto source = folders.folder().getChildFile("import.aiff");
    const auto target = folders.folder().getChildFile("converted.wav");
    ASSERT_TRUE(test::writeSoundFile(source, true, 48000.0, 16,
                                     test::sineChannels(1, 4800, 48000.0, 300.0)));

    ASSERT_TRUE(AudioFileConverterAdapter().convertToEngineSampleRate(
        test::TestFolders::path(source), test::TestFolders::path(target)));

    const auto original = test::readSoundFileFacts(source);
    const auto converted = test::readSoundFileFacts(target);
    EXPECT_EQ(converted.sampleRate, 48000.0);
    EXPECT_EQ(converted.bitsPerSample, 32);
    ASSERT_EQ(converted.channels, 1);
    // Compared with the source as read back, not with the generated sine, which was already
    // rounded to 16 bits on writing. A 16-bit sample fits a 32-bit float exactly, so equality can
    // be demanded.
    EXPECT_EQ(converted.samples[0], original.samples[0]);
}

TEST(AudioFileConverterAdapter, FailsForASourceThatDoesNotDecodeAndWritesNothing) {
    const test::TestFolders folders;
    const auto source = folders.folder().getChildFile("import.wav");
    ASSERT_TRUE(source.replaceWithText("no sound here"));
    const auto target = folders.folder().getChildFile("converted.wav");

    EXPECT_FALSE(AudioFileConverterAdapter().convertToEngineSampleRate(
        test::TestFolders::path(source), test::TestFolders::path(target)));
    EXPECT_FALSE(AudioFileConverterAdapter().convertToEngineSampleRate(
        test::TestFolders::path(folders.folder().getChildFile("missing.wav")),
        test::TestFolders::path(target)));
    // Both failed calls were given this same target, so one look covers them.
    EXPECT_FALSE(target.exists());
}

} // namespace
} // namespace tk::qel
