/*
 * Checks which files AudioDecoderAdapter turns into a clip and which it answers with an empty
 * optional. The tests write their files into a TestFolders folder, decode them through a fresh
 * adapter and judge the result alone. Playable files come from writeSoundFile and a sine
 * generator, while wavWithDataLength builds a WAV byte by byte, so that its header can disagree
 * with the frames behind it. One test changes the working folder of the whole process and has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

struct FormatCase {
    const char* name;
    bool aiff;
    double rate;
    int bits;
    int channels;
    // Largest error allowed per sample: one step of the bit depth, such as 1/128 for 8 bits, or 0
    // for float files, which must come back exactly.
    float tolerance;
};

TEST(AudioDecoderAdapter, DecodesMonoAndStereoFilesAtTheirOwnRate) {
    const test::TestFolders folders;
    const std::vector<FormatCase> cases = {
        {"pcm16-48k-mono.wav", false, 48000.0, 16, 1, 1.0f / 32768.0f},
        {"pcm24-44k-stereo.wav", false, 44100.0, 24, 2, 1.0f / 8388608.0f},
        {"pcm8-22k-mono.wav", false, 22050.0, 8, 1, 1.0f / 128.0f},
        {"float32-44k-stereo.wav", false, 44100.0, 32, 2, 0.0f},
        {"pcm24-96k-mono.aiff", true, 96000.0, 24, 1, 1.0f / 8388608.0f},
        {"pcm16-48k-stereo.aiff", true, 48000.0, 16, 2, 1.0f / 32768.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folders.folder().getChildFile(c.name);
        // The odd frame count gives some files an odd number of sample bytes: 1001 for 8-bit mono,
        // 3003 for 24-bit mono.
        const auto source = test::sineChannels(c.channels, 1001, c.rate, 440.0);
        ASSERT_TRUE(test::writeSoundFile(file, c.aiff, c.rate, c.bits, source));

        const auto clip = AudioDecoderAdapter().decode(test::TestFolders::path(file));

        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->getSampleRate(), c.rate);
        ASSERT_EQ(clip->getNumChannels(), static_cast<std::size_t>(c.channels));
        ASSERT_EQ(clip->getNumSamples(), 1001u);
        // The factor 1.01 leaves room for float rounding when an error is just one step. A
        // tolerance of 0 stays 0, so float samples must be equal.
        for (int ch = 0; ch < c.channels; ++ch)
            for (std::size_t i = 0; i < 1001; ++i)
                ASSERT_NEAR(clip->getChannel(static_cast<std::size_t>(ch))[i],
                            source[static_cast<std::size_t>(ch)][i], c.tolerance * 1.01f)
                    << "channel " << ch << " frame " << i;
    }
}

TEST(AudioDecoderAdapter, RefusesFilesWithMoreThanTwoChannels) {
    const test::TestFolders folders;
    for (const int channels : {3, 6}) {
        const auto file = folders.folder().getChildFile("surround.wav");
        ASSERT_TRUE(test::writeSoundFile(file, false, 48000.0, 16,
                                         test::sineChannels(channels, 100, 48000.0, 100.0)));
        EXPECT_FALSE(AudioDecoderAdapter().decode(test::TestFolders::path(file)).has_value())
            << channels;
    }
}

TEST(AudioDecoderAdapter, RefusesAFileWithAHeaderButNoFrames) {
    const test::TestFolders folders;
    const auto file = folders.folder().getChildFile("empty.wav");
    ASSERT_TRUE(test::writeSoundFile(file, false, 48000.0, 16, {std::vector<float>()}));
    // Shows that a header was written, so the refusal below is about the missing frames and not
    // about a file of zero bytes.
    ASSERT_GT(file.getSize(), 0);
    EXPECT_FALSE(AudioDecoderAdapter().decode(test::TestFolders::path(file)).has_value());
}

TEST(AudioDecoderAdapter, RefusesPathsThatDoNotLeadToASoundFile) {
    const test::TestFolders folders;
    const auto text = folders.folder().getChildFile("notes.wav");
    ASSERT_TRUE(text.replaceWithText("not a sound at all, just some words in a file"));
    const auto sound = folders.folder().getChildFile("sound.wav");
    ASSERT_TRUE(
        test::writeSoundFile(sound, false, 48000.0, 16, test::sineChannels(1, 10, 48000.0, 100.0)));
    // A relative path is refused even where it would name a sound.
    const juce::File previousWorkingDirectory = juce::File::getCurrentWorkingDirectory();
    // From here on "sound.wav" names a real sound relative to the working folder, so its refusal
    // can only come from the path being relative.
    ASSERT_TRUE(folders.folder().setAsCurrentWorkingDirectory());

    for (const std::string& path :
         {test::TestFolders::path(folders.folder().getChildFile("missing.wav")),
          test::TestFolders::path(text), test::TestFolders::path(folders.folder()),
          std::string("sound.wav"), std::string()}) {
        // EXPECT rather than ASSERT: a failure must not leave the test before the working folder
        // is restored below.
        EXPECT_FALSE(AudioDecoderAdapter().decode(path).has_value()) << "path \"" << path << "\"";
    }
    previousWorkingDirectory.setAsCurrentWorkingDirectory();
}

// Takes the lowest byte first, whatever the machine's own byte order: 48000 is 0xBB80, so 4 bytes
// give 80 BB 00 00. `bytes` must not exceed 4, as shifting a 32-bit value by 32 or more is
// undefined.
void appendLittleEndian(juce::MemoryBlock& block, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        const auto byte = static_cast<char>((value >> (8 * i)) & 0xffu);
        block.append(&byte, 1);
    }
}

// A 16-bit mono 48 kHz WAV whose data chunk claims `claimedBytes` while the
// file holds `heldFrames` frames.
juce::MemoryBlock wavWithDataLength(std::uint32_t claimedBytes, int heldFrames) {
    juce::MemoryBlock block;
    block.append("RIFF", 4);
    // The RIFF length counts what follows its own 8 bytes: for 100 frames 36 + 200 = 236, in a
    // file of 244. It is taken from the held frames, so that only the data chunk's length can be
    // false.
    appendLittleEndian(block, 36 + static_cast<std::uint32_t>(heldFrames) * 2, 4);
    block.append("WAVEfmt ", 8);
    appendLittleEndian(block, 16, 4);
    appendLittleEndian(block, 1, 2);     // PCM
    appendLittleEndian(block, 1, 2);     // channels
    appendLittleEndian(block, 48000, 4); // rate
    appendLittleEndian(block, 96000, 4); // bytes per second
    appendLittleEndian(block, 2, 2);     // block align
    appendLittleEndian(block, 16, 2);    // bits
    block.append("data", 4);
    appendLittleEndian(block, claimedBytes, 4);
    for (int i = 0; i < heldFrames; ++i)
        appendLittleEndian(block, static_cast<std::uint32_t>(i * 100), 2);
    return block;
}

struct HeaderCase {
    std::uint32_t claimedBytes;
    int heldFrames;
};

TEST(AudioDecoderAdapter, RefusesAHeaderThatClaimsMoreFramesThanTheFileHolds) {
    const test::TestFolders folders;
    const auto file = folders.folder().getChildFile("bogus.wav");
    // At 2 bytes a frame, 202 claims 101 frames where 100 are held, the nearest miss. 0x7ffffff0
    // lies just below the signed 32-bit limit and 0xfffffffe would read as -2 if signed, so
    // neither may pass through overflow or a lost sign.
    const std::vector<HeaderCase> cases = {
        {2000000, 100}, {0x7ffffff0u, 100}, {202, 100}, {0xfffffffeu, 3}};
    for (const auto& c : cases) {
        ASSERT_TRUE(
            file.replaceWithData(wavWithDataLength(c.claimedBytes, c.heldFrames).getData(),
                                 wavWithDataLength(c.claimedBytes, c.heldFrames).getSize()));
        EXPECT_FALSE(AudioDecoderAdapter().decode(test::TestFolders::path(file)).has_value())
            << "claimed " << c.claimedBytes << " bytes, holding " << c.heldFrames << " frames";
    }

    // The same builder with a true length must decode, which ties the refusals above to the
    // claimed length and not to the rest of the header. Frame 99 holds 99 * 100 = 9900, which
    // reads as 9900 / 32768, about 0.302.
    const auto honest = wavWithDataLength(200, 100);
    ASSERT_TRUE(file.replaceWithData(honest.getData(), honest.getSize()));
    const auto clip = AudioDecoderAdapter().decode(test::TestFolders::path(file));
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->getNumSamples(), 100u);
    EXPECT_FLOAT_EQ(clip->getChannel(0)[99], 9900.0f / 32768.0f);
}

} // namespace
} // namespace tk::qel
