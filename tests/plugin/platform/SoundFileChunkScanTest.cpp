/*
 * Checks hasPlausibleChunks(), the scan that turns away sound files whose chunk structure would
 * mislead or overwork the format library. The helpers build AIFF and WAV files in memory, byte by
 * byte, with chunk sizes and counts that may differ from what is really there. The fixture writes
 * them to a temporary folder, where the scan judges them, and files it accepts are in several
 * tests also decoded with readSoundFile() to show that they are usable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/platform/SoundFileChunkScan.h"
#include "plugin/platform/SoundFileReading.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

// Puts the highest byte first: bigEndian(40000, 2) gives 0x9C, 0x40. At most four bytes may be
// asked for, since a shift by 32 would be undefined.
std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// The declared size is written as given, even if the body is shorter or longer. No pad byte is
// added, so bodies need an even length for the next chunk to start where a reader looks for it.
std::string chunk(const char* id, const std::string& body, std::uint32_t declared) {
    return std::string(id, 4) + bigEndian(declared, 4) + body;
}

std::string chunk(const char* id, const std::string& body) {
    return chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

// A mono 16-bit 48 kHz AIFF of `frames` frames with `extra` chunks before its
// sound data.
std::string aiff(const std::string& extra, std::uint32_t frames = 4) {
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end.
    const std::string rate("\x40\x0E\xBB\x80\0\0\0\0\0\0", 10);
    const std::string comm =
        chunk("COMM", bigEndian(1, 2) + bigEndian(frames, 4) + bigEndian(16, 2) + rate);
    // Two zero fields, offset and block size, come before the samples, which take two bytes per
    // frame: 4 frames make a 16-byte chunk body.
    const std::string ssnd =
        chunk("SSND", bigEndian(0, 4) + bigEndian(0, 4) + std::string(2 * frames, '\x01'));
    const std::string body = "AIFF" + comm + extra + ssnd;
    return "FORM" + bigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string comments(std::uint32_t declared, std::size_t bodyBytes) {
    // bodyBytes includes the two bytes of the count, so it must be at least 2 or the subtraction
    // wraps around.
    return chunk("COMT", bigEndian(declared, 2) + std::string(bodyBytes - 2, '\0'));
}

class SoundFileChunkScan : public testing::Test {
protected:
    juce::File write(const std::string& bytes) {
        // Named for the reader of its content.
        const bool wave = bytes.rfind("RIFF", 0) == 0 || bytes.rfind("RF64", 0) == 0;
        // The name depends only on the kind of file, so a later write of the same kind replaces
        // the earlier file.
        const auto file = folders.folder().getChildFile(wave ? "sound.wav" : "sound.aiff");
        EXPECT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        return file;
    }

    test::TestFolders folders;
};

// A 228-byte AIFF whose comment chunk declares 64,261 comments made the
// format library's reader spend about a second per file on the thread that
// opens a room.
TEST_F(SoundFileChunkScan, RefusesTheCommentChunkThatDeclaresMoreCommentsThanItHolds) {
    const std::string bomb = aiff(comments(64261, 158));
    // 12 bytes of file header, 26 of format chunk, 8 + 158 of comments and 24 of sound data.
    ASSERT_EQ(bomb.size(), 228u);
    const auto file = write(bomb);
    EXPECT_FALSE(hasPlausibleChunks(file));
    EXPECT_FALSE(readSoundFile(test::TestFolders::path(file)).has_value());
}

TEST_F(SoundFileChunkScan, TakesFilesWhoseChunksHoldWhatTheyDeclare) {
    const std::string comment =
        chunk("COMT", bigEndian(1, 2) + bigEndian(0, 4) + bigEndian(0, 2) + bigEndian(2, 2) + "hi");
    const std::string marker =
        chunk("MARK", bigEndian(1, 2) + bigEndian(1, 2) + bigEndian(0, 4) + "\x01m");
    for (const std::string& extra : {std::string(), comment, marker, comment + marker}) {
        const auto file = write(aiff(extra));
        EXPECT_TRUE(hasPlausibleChunks(file));
        const auto decoded = readSoundFile(test::TestFolders::path(file));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->clip.getNumSamples(), 4u);
    }
}

TEST_F(SoundFileChunkScan, RefusesChunksBeyondTheFileAndEndlessChains) {
    // The first declares 40,000 markers in an 8-byte body. The body of the second starts at byte
    // 46, so its end, added up in 32 bits, would wrap to 30 and seem to lie inside the file. In
    // the third, every 8 zero bytes read as a chunk of size 0.
    const std::vector<std::string> refused = {
        aiff(chunk("MARK", bigEndian(40000, 2) + std::string(6, '\0'))),
        aiff(chunk("INST", std::string(20, '\0'), 0xFFFFFFF0u)),
        aiff(std::string(5000 * 8, '\0')), // 5,000 empty chunks
    };
    for (const auto& bytes : refused)
        EXPECT_FALSE(hasPlausibleChunks(write(bytes)));
    // Sound data that runs short is the library's to judge.
    std::string shortData = aiff({}, 4);
    // Takes away half of the 8 sample bytes while the sizes in the headers still count them.
    shortData.resize(shortData.size() - 4);
    EXPECT_TRUE(hasPlausibleChunks(write(shortData)));
    EXPECT_TRUE(hasPlausibleChunks(write("not a sound file at all")));
}

// What the format library divides by and indexes with comes from the one
// format chunk before the audio, in range; metadata it collects one by one
// stays small.
TEST_F(SoundFileChunkScan, JudgesTheFormatChunkAndTheMetadataTheLibraryWillUse) {
    namespace h = test::hostile;
    const std::string data = h::wavChunk("data", std::string(400, '\x11'));
    // 2,000 cues of 24 bytes are 48,000 bytes, so the count is honest and the chunk is refused for
    // the number alone.
    const std::string cues =
        h::wavChunk("cue ", h::littleEndian(2000, 4) + std::string(48000, '\0'));
    const std::string list = h::wavChunk("LIST", "INFO" + std::string(70000, '\0'));
    // In RF64 the size field holds all ones and the real sizes stand in a ds64 chunk, which is
    // left out here.
    const std::string rf64 =
        "RF64" + h::littleEndian(0xFFFFFFFFu, 4) + "WAVE" + h::fmt(1, 16) + data;
    struct Case {
        const char* name;
        std::string bytes;
        bool taken;
    };
    // The accepted files come first, so a scan that refuses too much fails as well. Sizes agree
    // where the size is not the point: 50 stereo frames of 24 bits are 50 * 2 * 3 = 300 bytes. The
    // mask 3 names the two front speakers, and bit 18 is the first one past the defined speaker
    // positions, bits 0 to 17.
    const std::vector<Case> cases{
        {"wav mono 16", h::wav(h::fmt(1, 16) + data), true},
        {"wav stereo 24", h::wav(h::fmt(2, 24) + data), true},
        {"wav mono 8", h::wav(h::fmt(1, 8) + data), true},
        {"wav extensible stereo", h::wav(h::fmt(2, 16, 3, true) + data), true},
        {"wav small cue list",
         h::wav(h::fmt(1, 16) + h::wavChunk("cue ", h::littleEndian(1, 4) + std::string(24, '\0')) +
                data),
         true},
        {"aiff stereo 24", h::aiff(h::comm(2, 50, 24) + h::ssnd(300)), true},
        {"wav format after data", h::wavFormatAfterData(), false},
        {"wav data before any format", h::wav(data + h::fmt(1, 16)), false},
        {"wav two formats before data", h::wav(h::fmt(1, 16) + h::fmt(1, 16) + data), false},
        {"wav two data chunks", h::wav(h::fmt(1, 16) + data + data), false},
        {"wav three channels", h::wav(h::fmt(3, 16) + data), false},
        {"wav 12 bits", h::wav(h::fmt(1, 12) + data), false},
        {"wav 4 bits", h::wav(h::fmt(1, 4) + data), false},
        {"wav mask beyond the speakers", h::wavUnrepresentableChannelMask(), false},
        {"wav mask bit 18", h::wav(h::fmt(2, 16, 3u | (1u << 18), true) + data), false},
        {"wav 2000 cues", h::wav(h::fmt(1, 16) + cues + data), false},
        {"wav long list", h::wav(h::fmt(1, 16) + list + data), false},
        {"rf64 without ds64", rf64, false},
        {"aiff format after audio", h::aiffFormatAfterAudio(), false},
        {"aiff two formats", h::aiffTwoFormats(), false},
        {"aiff 4 bits", h::aiff(h::comm(1, 200, 4) + h::ssnd(400)), false},
        {"aiff no channels", h::aiff(h::comm(0, 200, 16) + h::ssnd(400)), false},
        {"aiff 65,535 comments", h::aiffManyComments(), false},
        {"aiff 65,535 markers", h::aiffManyMarkers(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = write(c.bytes);
        EXPECT_EQ(hasPlausibleChunks(file), c.taken);
        // Only accepted files go on to the format library; for the others the scan's verdict is
        // all that is checked.
        if (c.taken) {
            const auto decoded = readSoundFile(test::TestFolders::path(file));
            EXPECT_TRUE(decoded.has_value());
        }
    }
}

} // namespace
} // namespace tk::qel
