// The embedded sample sounds, unpacked into the test's own temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "plugin/platform/soundfiles/SampleContentAdapter.h"
#include "support/plugin/TestFolders.h"

#include <unistd.h>

namespace tk::qel {
namespace {

struct Expected {
    const char* name;
    int channels;
    int frames;
};

// Lengths are written as seconds times the 48000 Hz rate, so 6 * 48000 is 288000 frames.
const std::vector<Expected> kSounds{{"bee.wav", 1, 6 * 48000},
                                    {"bouncing-ball.wav", 1, 5 * 48000},
                                    {"helicopter.wav", 1, 6 * 48000},
                                    {"ocean-waves.wav", 2, 8 * 48000},
                                    {"wind-chimes.wav", 2, 8 * 48000}};

TEST(SampleContentAdapter, EachSoundIs16BitAt48kHzWithItsChannelsAndLengthPeakingNearMinus3dB) {
    // Must be set up before the first unpack: the adapter is given no folder, yet its file is
    // expected under this object's temporary one.
    test::TestFolders folders;
    SampleContentAdapter content;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (const Expected& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const core::UnpackedSample unpacked = content.unpack(sound.name);
        const juce::File file =
            folders.temporary().getChildFile("QEL Samples").getChildFile(sound.name);
        EXPECT_EQ(unpacked.path, file.getFullPathName().toStdString());
        EXPECT_EQ(unpacked.sampleRate, 48000.0f);
        EXPECT_EQ(unpacked.channels, sound.channels);
        // The file is opened afresh with JUCE's own readers, so the sound on disk is checked and
        // not just what unpack reports about it.
        const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->bitsPerSample, 16u);
        EXPECT_EQ(reader->lengthInSamples, sound.frames);
        juce::AudioBuffer<float> samples(sound.channels, sound.frames);
        reader->read(&samples, 0, sound.frames, 0, true, true);
        float peak = 0.0f;
        for (int c = 0; c < sound.channels; ++c)
            peak = std::max(peak, samples.getMagnitude(c, 0, sound.frames));
        // The peak is the loudest sample of all channels. -3 dB is a level of about 0.708, and the
        // tolerance admits roughly 0.700 to 0.716. A silent file gives minus infinity and fails.
        EXPECT_NEAR(20.0f * std::log10(peak), -3.0f, 0.1f);
        // Short fades: silent at both ends, and sounding within the first
        // half second.
        for (int c = 0; c < sound.channels; ++c) {
            EXPECT_LT(std::abs(samples.getSample(c, 0)), 1e-3f);
            EXPECT_LT(std::abs(samples.getSample(c, sound.frames - 1)), 1e-3f);
        }
        // This overload takes a start and a count and looks across all channels, so one sounding
        // channel is enough.
        EXPECT_GT(samples.getMagnitude(0, 24000), 0.05f);
    }
}

TEST(SampleContentAdapter, OtherNamesGiveTheEmptyResultAndRepeatedCallsLeaveOneFile) {
    test::TestFolders folders;
    SampleContentAdapter content;
    // Names must match exactly: a capital letter, a missing extension or a path leading out of the
    // folder is refused like an unknown name.
    for (const std::string name : {"Bee.wav", "", "../bee.wav", "index.html", "bee"}) {
        const core::UnpackedSample unpacked = content.unpack(name);
        EXPECT_TRUE(unpacked.path.empty()) << name;
        EXPECT_EQ(unpacked.channels, 0);
        EXPECT_EQ(unpacked.sampleRate, 0.0f);
    }
    const auto first = content.unpack("bee.wav");
    // A damaged copy is replaced by the next call.
    ASSERT_TRUE(juce::File(first.path).replaceWithText("not a sound"));
    const auto second = content.unpack("bee.wav");
    EXPECT_EQ(first.path, second.path);
    EXPECT_EQ(second.channels, 1);
    // Folders are counted too, so the single entry shows that neither the refused names nor the
    // replacement of the damaged copy left anything beside the sound.
    EXPECT_EQ(folders.temporary()
                  .getChildFile("QEL Samples")
                  .getNumberOfChildFiles(juce::File::findFilesAndDirectories),
              1);
}

// Puts a link to another folder where the adapter would keep its sounds, before its first unpack.
// Following the link would let the unpacked sound overwrite a file outside the expected folder, so
// the call has to give the empty result instead.
TEST(SampleContentAdapter, AFolderThatIsASymbolicLinkIsRefusedAndNothingIsWrittenThrough) {
    test::TestFolders folders;
    const juce::File elsewhere = folders.folder().getChildFile("elsewhere");
    ASSERT_TRUE(elsewhere.createDirectory());
    const juce::File link = folders.temporary().getChildFile("QEL Samples");
    // The temporary strings behind both raw pointers live until the call returns. The result is
    // asserted because without the link the test would prove nothing.
    ASSERT_EQ(
        ::symlink(elsewhere.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    // A stale file planted where the sound would go.
    ASSERT_TRUE(elsewhere.getChildFile("bee.wav").replaceWithText("planted"));
    SampleContentAdapter content;
    const auto unpacked = content.unpack("bee.wav");
    EXPECT_TRUE(unpacked.path.empty());
    // The empty path alone would not rule out a write made before the refusal; the unchanged text
    // does for this file.
    EXPECT_EQ(elsewhere.getChildFile("bee.wav").loadFileAsString(), "planted");
}

} // namespace
} // namespace tk::qel
