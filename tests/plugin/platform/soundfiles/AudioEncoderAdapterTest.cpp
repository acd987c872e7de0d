#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/platform/soundfiles/AudioEncoderAdapter.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

TEST(AudioEncoderAdapter, WritesA32BitFloatWavAtTheClipsRateAndChannelCount) {
    const test::TestFolders folders;
    for (const auto& [rate, channels] :
         std::vector<std::pair<double, int>>{{44100.0, 2}, {96000.0, 1}, {48000.0, 2}}) {
        const auto file = folders.folder().getChildFile("render.wav");
        const core::AudioClip clip(test::sineChannels(channels, 777, rate, 1000.0), rate);

        ASSERT_TRUE(AudioEncoderAdapter().encode(clip, test::TestFolders::path(file)));

        const auto facts = test::readSoundFileFacts(file);
        EXPECT_EQ(facts.sampleRate, rate);
        ASSERT_EQ(facts.channels, channels);
        EXPECT_EQ(facts.bitsPerSample, 32);
        EXPECT_TRUE(facts.floatingPoint);
        for (int c = 0; c < channels; ++c)
            EXPECT_EQ(facts.samples[static_cast<std::size_t>(c)],
                      clip.getChannel(static_cast<std::size_t>(c)));
    }
}

TEST(AudioEncoderAdapter, RefusesAClipWithoutFramesOrRateAndLeavesTheTargetUntouched) {
    const test::TestFolders folders;
    const auto file = folders.folder().getChildFile("render.wav");
    ASSERT_TRUE(file.replaceWithText("previous content"));
    const std::vector<core::AudioClip> refused = {
        core::AudioClip({std::vector<float>()}, 48000.0),
        core::AudioClip({std::vector<float>(10, 0.1f)}, -48000.0),
    };
    for (const auto& clip : refused) {
        EXPECT_FALSE(AudioEncoderAdapter().encode(clip, test::TestFolders::path(file)));
        EXPECT_EQ(file.loadFileAsString(), "previous content");
    }
}

TEST(AudioEncoderAdapter, ReplacesAnExistingFileCompletely) {
    const test::TestFolders folders;
    const auto file = folders.folder().getChildFile("render.wav");
    ASSERT_TRUE(AudioEncoderAdapter().encode(
        core::AudioClip(test::sineChannels(2, 48000, 48000.0, 50.0), 48000.0),
        test::TestFolders::path(file)));
    const core::AudioClip shorter(test::sineChannels(1, 10, 44100.0, 50.0), 44100.0);

    ASSERT_TRUE(AudioEncoderAdapter().encode(shorter, test::TestFolders::path(file)));

    const auto facts = test::readSoundFileFacts(file);
    EXPECT_EQ(facts.sampleRate, 44100.0);
    ASSERT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.samples[0], shorter.getChannel(0));
    EXPECT_LT(file.getSize(), 200);
    EXPECT_EQ(
        folders.folder().findChildFiles(juce::File::findFilesAndDirectories, false, "*").size(), 3)
        << "no temporary file is left beside the target";
}

TEST(AudioEncoderAdapter, FailsForATargetInAMissingFolderOrARelativePath) {
    const test::TestFolders folders;
    const core::AudioClip clip({std::vector<float>(10, 0.1f)}, 48000.0);
    EXPECT_FALSE(AudioEncoderAdapter().encode(
        clip, test::TestFolders::path(folders.folder().getChildFile("no/x.wav"))));
    EXPECT_FALSE(AudioEncoderAdapter().encode(clip, "x.wav"));
    EXPECT_FALSE(AudioEncoderAdapter().encode(clip, ""));
    EXPECT_FALSE(folders.folder().getChildFile("no").exists());
}

TEST(AudioEncoderAdapter, AWriteThatFailsHalfwayLeavesThePreviousFileAsItWas) {
    const test::TestFolders folders;
    const auto file = folders.folder().getChildFile("render.wav");
    const core::AudioClip previous(test::sineChannels(1, 100, 48000.0, 50.0), 48000.0);
    ASSERT_TRUE(AudioEncoderAdapter().encode(previous, test::TestFolders::path(file)));
    const core::AudioClip large(test::sineChannels(2, 100000, 48000.0, 50.0), 48000.0);

    {
        const test::ScopedFileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(AudioEncoderAdapter().encode(large, test::TestFolders::path(file)));
    }

    const auto facts = test::readSoundFileFacts(file);
    ASSERT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.samples[0], previous.getChannel(0));
    EXPECT_EQ(
        folders.folder().findChildFiles(juce::File::findFilesAndDirectories, false, "*").size(), 3)
        << "the partial temporary file is removed";
}

} // namespace
} // namespace tk::qel
