/*
 * Cuts sound files with AudioTrimmerAdapter and reads the result back from disk. The start, end
 * and fade arguments are fractions, not frames or seconds, and the target is a WAV even for an
 * AIFF source. The tests check in turn that kept frames and format survive, that fades shape the
 * ends, and that a refused trim returns false and leaves an existing target as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/factory/Factory.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

struct SourceCase {
    const char* name;
    bool aiff;
    double rate;
    int bits;
    int channels;
    bool floatingPoint;
};

TEST(AudioTrimmerAdapter, WritesTheCutAtTheSourcesRateChannelsAndDepth) {
    const test::TestFolders folders;
    const std::vector<SourceCase> cases = {
        {"pcm16-48k-mono.wav", false, 48000.0, 16, 1, false},
        {"pcm24-44k-stereo.aiff", true, 44100.0, 24, 2, false},
        {"float32-96k-stereo.wav", false, 96000.0, 32, 2, true},
        {"pcm8-22k-mono.wav", false, 22050.0, 8, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = folders.folder().getChildFile(c.name);
        // The cases share one target name, so from the second on the trim also has to replace the
        // file of the case before.
        const auto target = folders.folder().getChildFile("dry.wav");
        ASSERT_TRUE(test::writeSoundFile(source, c.aiff, c.rate, c.bits,
                                         test::sineChannels(c.channels, 1000, c.rate, 220.0)));
        // The cut is compared with the source as read back, since writing at 8, 16 or 24 bits has
        // already rounded the generated sine.
        const auto original = test::readSoundFileFacts(source);

        ASSERT_TRUE(AudioTrimmerAdapter(core::modelFactory())
                        .trim(test::TestFolders::path(source), test::TestFolders::path(target),
                              0.25f, 0.75f, 0.0f, 0.0f));

        const auto trimmed = test::readSoundFileFacts(target);
        EXPECT_EQ(trimmed.sampleRate, c.rate);
        ASSERT_EQ(trimmed.channels, c.channels);
        EXPECT_EQ(trimmed.bitsPerSample, c.bits);
        EXPECT_EQ(trimmed.floatingPoint, c.floatingPoint);
        for (std::size_t ch = 0; ch < static_cast<std::size_t>(c.channels); ++ch) {
            // Of 1000 frames, 0.25 to 0.75 keeps frames 250 up to but not including 750, 500 in
            // all. Both fractions are exact in binary, so no rounding can move the cut.
            const std::vector<float> expected(original.samples[ch].begin() + 250,
                                              original.samples[ch].begin() + 750);
            EXPECT_EQ(trimmed.samples[ch], expected)
                << "the kept frames pass unchanged at the same depth";
        }
    }
}

TEST(AudioTrimmerAdapter, AppliesTheFadesOfTheClipTrimmer) {
    const test::TestFolders folders;
    const auto source = folders.folder().getChildFile("constant.wav");
    const auto target = folders.folder().getChildFile("dry.wav");
    ASSERT_TRUE(test::writeSoundFile(source, false, 48000.0, 32, {std::vector<float>(100, 0.5f)}));

    ASSERT_TRUE(AudioTrimmerAdapter(core::modelFactory())
                    .trim(test::TestFolders::path(source), test::TestFolders::path(target), 0.0f,
                          1.0f, 0.1f, 0.1f));

    const auto trimmed = test::readSoundFileFacts(target);
    ASSERT_EQ(trimmed.samples.size(), 1u);
    ASSERT_EQ(trimmed.samples[0].size(), 100u);
    // A fade of 0.1 spans 10 of the 100 frames. The fade-in starts at gain 0, so frame 5 has gain
    // 5/10 and 0.5 becomes 0.25. The fade-out counts the frames left: frame 99 has gain 1/10,
    // giving 0.05, so the last frame is not silent as the first is.
    EXPECT_EQ(trimmed.samples[0][0], 0.0f);
    EXPECT_FLOAT_EQ(trimmed.samples[0][5], 0.25f);
    EXPECT_EQ(trimmed.samples[0][50], 0.5f);
    EXPECT_FLOAT_EQ(trimmed.samples[0][99], 0.05f);
}

TEST(AudioTrimmerAdapter, AnEmptyRangeOrAnUnreadableSourceWritesNothing) {
    const test::TestFolders folders;
    const auto source = folders.folder().getChildFile("source.wav");
    ASSERT_TRUE(test::writeSoundFile(source, false, 48000.0, 16,
                                     test::sineChannels(1, 100, 48000.0, 220.0)));
    const auto text = folders.folder().getChildFile("text.wav");
    ASSERT_TRUE(text.replaceWithText("words"));
    const auto target = folders.folder().getChildFile("dry.wav");
    ASSERT_TRUE(target.replaceWithText("previous dry file"));
    AudioTrimmerAdapter trimmer{core::Factory()};

    // Start and end are equal, so no frame would be kept.
    EXPECT_FALSE(trimmer.trim(test::TestFolders::path(source), test::TestFolders::path(target),
                              0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_FALSE(trimmer.trim(test::TestFolders::path(text), test::TestFolders::path(target), 0.0f,
                              1.0f, 0.0f, 0.0f));
    // Source and range are good here, which leaves the relative target path as the reason for the
    // refusal.
    EXPECT_FALSE(trimmer.trim(test::TestFolders::path(source), "dry.wav", 0.0f, 1.0f, 0.0f, 0.0f));

    EXPECT_EQ(target.loadFileAsString(), "previous dry file");
}

} // namespace
} // namespace tk::qel
