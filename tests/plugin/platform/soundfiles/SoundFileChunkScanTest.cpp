/*
 * Checks which sound files are accepted and with how many frames, and under which cause the others
 * are refused. The bytes are put together from chunks, partly here and partly by the helpers in h,
 * and the fixture writes them to a real file. The first test sends each file through both
 * scanSoundChunks and readSoundFile and wants the same verdict from the two. The later tests
 * compare decoded samples, then call probeSoundFile on both sides of the length limit and above
 * the highest rate. The fixture reuses its file names, so a file has to be read before the next
 * one is written.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/platform/soundfiles/SoundFileCheckAdapter.h"
#include "plugin/platform/soundfiles/SoundFileChunkScan.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/storage/RegularFileStream.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

namespace h = test::hostile;

class SoundFileChunkScan : public testing::Test {
protected:
    // Only the first four bytes choose the name: RIFF or RF64 gives sound.wav, all else
    // sound.aiff. A second call with the same kind of content replaces the first file, so a
    // returned path serves one case at a time.
    std::string write(const std::string& bytes) {
        // Named for the reader of its content.
        const bool wave = bytes.rfind("RIFF", 0) == 0 || bytes.rfind("RF64", 0) == 0;
        const auto file = folders.folder().getChildFile(wave ? "sound.wav" : "sound.aiff");
        EXPECT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        return test::TestFolders::path(file);
    }

    // GoogleTest builds a new fixture object for each test, so no test finds the files of another.
    test::TestFolders folders;
};

// 400 bytes of audio, whose frame count depends on the format beside it: 400 at mono 8 bits, 200
// at mono 16, 100 at stereo 16. At stereo 24 a frame takes 6 bytes, so 66 frames use 396 and the
// last 4 bytes are dropped.
const std::string kData = h::wavChunk("data", std::string(400, '\x11'));

// In RF64 a 32-bit size of 0xFFFFFFFF says that the real size stands in the ds64 chunk, so the
// outer size is fixed here whatever the chunks hold.
std::string rf64(const std::string& chunks) {
    return "RF64" + h::littleEndian(0xFFFFFFFFu, 4) + "WAVE" + chunks;
}

// The 28 bytes follow the RF64 layout: 8 for the file size, left at zero, 8 for the data size, 8
// for the sample count and 4 for the table length. Only the low half of the data size is filled
// in, so a caller can state sizes up to 32 bits.
std::string ds64(std::uint32_t dataBytes) {
    return h::wavChunk("ds64", std::string(8, '\0') + h::littleEndian(dataBytes, 4) +
                                   std::string(4 + 4 + 8, '\0'));
}

// The frame count is fixed at 200 while the sound chunk is made with 800: enough for 32-bit
// samples, and twice what 16-bit ones need. The cases built here therefore expect 200 frames at
// either width, taken from the format chunk and not from the length of the audio.
std::string aifc(const std::string& type, int bits) {
    // The explicit length keeps the zero bytes; without it the string would end at the first of
    // them, with 4 bytes instead of 10, and the fields after the rate would move.
    const std::string rate("\x40\x0E\xBB\x80\0\0\0\0\0\0", 10);
    const std::string comm = h::aiffChunk(
        "COMM", h::bigEndian(1, 2) + h::bigEndian(200, 4) +
                    h::bigEndian(static_cast<std::uint32_t>(bits), 2) + rate + type + "\x04name");
    const std::string chunks = comm + h::ssnd(800);
    // The outer size counts the four letters of the form type as well as the chunks, hence the 4
    // added.
    return "FORM" + h::bigEndian(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "AIFC" +
           chunks;
}

// The format and audio chunks decide, whatever else the file carries; the
// cause of a refusal is the real one.
TEST_F(SoundFileChunkScan, ReadsTheSoundFromTheFormatAndAudioChunksAlone) {
    // For a refused file, frames is left at 0 and not compared.
    struct Case {
        const char* name;
        std::string bytes;
        SoundFileRefusal refusal;
        std::int64_t frames;
    };
    const auto none = SoundFileRefusal::None;
    // Two pairs of cases mark fine borders. A data size of 4000 over 401 bytes is a cut file, yet
    // 0x7FFFF000 over 401 bytes counts as a streamed one and gives 200 frames, the odd byte
    // dropped; 0x7EFFFFF0 is again a cut file. A data size of 0 means streamed only where the
    // outer size is a placeholder too: with a known outer size the sound is Empty.
    const std::vector<Case> cases{
        {"wav mono 16", h::wav(h::fmt(1, 16) + kData), none, 200},
        {"wav stereo 24", h::wav(h::fmt(2, 24) + kData), none, 66},
        {"wav mono 8", h::wav(h::fmt(1, 8) + kData), none, 400},
        {"wav extensible stereo", h::wav(h::fmt(2, 16, 3, true) + kData), none, 100},
        {"wav 70 KB comment", h::wavWithLongComment(), none, 200},
        {"wav 1,500 cue points", h::wavWithCuePoints(), none, 200},
        {"wav mask bit 31", h::wavChannelMaskBit31(), none, 200},
        {"wav mask beyond the speakers", h::wavUnrepresentableChannelMask(), none, 100},
        {"wav format after data", h::wavFormatAfterData(), none, 200},
        {"wav data before the format", h::wav(kData + h::fmt(1, 16)), none, 200},
        {"wav data cut short",
         h::wav(h::fmt(1, 16)) + "data" + h::littleEndian(4000, 4) + std::string(401, '\x11'),
         SoundFileRefusal::Damaged, 0},
        {"rf64",
         rf64(ds64(400) + h::fmt(1, 16) + "data" + h::littleEndian(0xFFFFFFFFu, 4) +
              std::string(400, '\x11')),
         none, 200},
        {"aiff stereo 24", h::aiff(h::comm(2, 50, 24) + h::ssnd(300)), none, 50},
        {"aiff 1,500 markers", h::aiffWithMarkers(), none, 200},
        {"aiff 65,535 markers", h::aiffManyMarkers(), none, 200},
        {"aiff 65,535 comments", h::aiffManyComments(), none, 200},
        {"aiff comment bomb", h::aiffCommentBomb(), none, 4},
        {"aiff frames beyond the sound", h::aiff(h::comm(1, 9000, 16) + h::ssnd(400)), none, 200},
        {"aifc little-endian", aifc("sowt", 16), none, 200},
        {"aifc float", aifc("fl32", 32), none, 200},
        {"aiff second format after the audio", h::aiffTwoFormats(), none, 200},
        {"empty category after the format", h::aiffEmptyCategory(), SoundFileRefusal::Damaged, 0},
        {"aiff format after audio, 4 bits", h::aiffFormatAfterAudio(),
         SoundFileRefusal::UnsupportedEncoding, 0},
        {"wav two formats", h::wav(h::fmt(1, 16) + h::fmt(1, 16) + kData),
         SoundFileRefusal::Damaged, 0},
        {"wav no data", h::wav(h::fmt(1, 16)), SoundFileRefusal::Damaged, 0},
        {"wav empty data", h::wav(h::fmt(1, 16) + h::wavChunk("data", {})), SoundFileRefusal::Empty,
         0},
        {"wav metadata running past the end before the data",
         h::wav(h::fmt(1, 16)) + "LIST" + h::littleEndian(90000, 4) + kData,
         SoundFileRefusal::Damaged, 0},
        {"wav three channels", h::wav(h::fmt(3, 16) + kData), SoundFileRefusal::ChannelCount, 0},
        {"wav no channels", h::wav(h::fmt(0, 16) + kData), SoundFileRefusal::Damaged, 0},
        {"wav 12 bits", h::wav(h::fmt(1, 12) + kData), SoundFileRefusal::UnsupportedEncoding, 0},
        {"aiff 4 bits", h::aiff(h::comm(1, 200, 4) + h::ssnd(400)),
         SoundFileRefusal::UnsupportedEncoding, 0},
        {"aifc compressed", aifc("ulaw", 16), SoundFileRefusal::UnsupportedEncoding, 0},
        {"rf64 without ds64", rf64(h::fmt(1, 16) + kData), SoundFileRefusal::Damaged, 0},
        {"rf64 whose data size wraps past 2^64", h::rf64WrappingDataSize(),
         SoundFileRefusal::Damaged, 0},
        // Written to a pipe: the audio runs to the end of the file.
        {"wav streamed, sizes 0xFFFFFFFF", h::streamedWav(0xFFFFFFFFu, 0xFFFFFFFFu, 400), none,
         200},
        {"wav streamed, sizes 0", h::streamedWav(0, 0, 400), none, 200},
        {"wav streamed, sizes just under 2 GB", h::streamedWav(0x7FFFF024u, 0x7FFFF000u, 401), none,
         200},
        {"aiff streamed, sizes 0", h::streamedAiff(0, 0, 0, 400), none, 200},
        {"aiff streamed, sizes just under 2 GB",
         h::streamedAiff(0x7F000050u, 0x3F800000u, 0x7F000008u, 400), none, 200},
        // Not placeholders: a cut file, an empty sound followed by metadata.
        {"wav cut short of a size under the placeholders",
         h::streamedWav(0x7EFFFFFFu, 0x7EFFFFF0u, 400), SoundFileRefusal::Damaged, 0},
        {"wav data of size 0 in a file of known size, then metadata",
         h::wav(h::fmt(1, 16) + h::wavChunk("data", {}) +
                h::wavChunk("LIST", std::string(40, 'x'))),
         SoundFileRefusal::Empty, 0},
        {"5,000 empty chunks", h::aiff(std::string(5000 * 8, '\0')), SoundFileRefusal::Damaged, 0},
        {"not a sound file", "RIFF but not at all a sound", SoundFileRefusal::Damaged, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.bytes);
        RegularFileStream in{juce::File(juce::String(path))};
        // The scan sees only the chunks; the full reading further down must come to the same
        // refusal and, for an accepted file, the same length.
        const SoundChunkScan scan = scanSoundChunks(in);
        EXPECT_EQ(scan.refusal, c.refusal);
        EXPECT_EQ(scan.sound.has_value(), c.refusal == none);
        // Starts at a cause that no case expects, so a reading that left it untouched would fail
        // the comparison, even for an accepted file.
        SoundFileRefusal refusal = SoundFileRefusal::NotReadable;
        const auto decoded = readSoundFile(path, &refusal);
        EXPECT_EQ(refusal, c.refusal);
        if (c.refusal != none)
            continue;
        // Ends the whole test at the first accepted file that does not decode, since the next line
        // looks into the clip.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(static_cast<std::int64_t>(decoded->clip.getNumSamples()), c.frames);
        EXPECT_EQ(scan.sound->frames, c.frames);
    }
}

// The samples come out as the format library reads an ordinary file of the
// same format, metadata or not.
TEST_F(SoundFileChunkScan, MetadataDoesNotChangeTheSamples) {
    // Stereo at 16 bits takes 4 bytes a frame, so 800 bytes make 200 frames.
    const std::string sound = h::wav(h::fmt(2, 16) + h::wavChunk("data", std::string(800, '\x31')));
    // Each file is written and read in one statement, because the next write may replace it under
    // the same name.
    const auto plain = readSoundFile(write(sound));
    const auto masked = readSoundFile(write(h::wavChannelMaskBit31()));
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(masked.has_value());
    ASSERT_EQ(plain->clip.getNumSamples(), 200u);
    ASSERT_EQ(masked->clip.getNumSamples(), 200u);
    // Both bytes of a sample are equal, so its value does not depend on the byte order: 0x3131 is
    // 12593, and 12593 / 32768 is about 0.384. Dividing by a power of two is exact in a float,
    // which allows a comparison without tolerance. Channel 1 is looked at to show that the second
    // channel is read too.
    EXPECT_EQ(plain->clip.getChannel(1)[7], static_cast<float>(0x3131) / 32768.0f);
    EXPECT_EQ(masked->clip.getChannel(1)[7], static_cast<float>(0x1111) / 32768.0f);
}

// A header that claims more than the longest sound is refused from the
// header and the file's size, before any sample is read or allocated.
TEST_F(SoundFileChunkScan, ASoundLongerThanTenMinutesIsRefusedFromItsHeaders) {
    // 8 kHz mono 8-bit: 601 s are 4,808,000 bytes.
    const std::string rate8k = h::littleEndian(8000, 4);
    std::string fmt = h::fmt(1, 8);
    // The string begins with the chunk's 8-byte header, so offset 12 is the sample rate and offset
    // 16 the byte rate. At one byte a frame the two are equal, and both have to change for the
    // header to agree with itself.
    fmt.replace(12, 4, rate8k);
    fmt.replace(16, 4, rate8k);
    // The last length accepted and the first refused, one frame apart. With one byte a frame, the
    // number serves as frame count and as data size.
    for (const auto& [frames, refusal] : std::vector<std::pair<std::uint32_t, SoundFileRefusal>>{
             {4808000, SoundFileRefusal::None}, {4808001, SoundFileRefusal::TooLong}}) {
        SCOPED_TRACE(frames);
        const std::string bytes = h::wav(fmt + h::wavChunk("data", std::string(frames, '\x80')));
        SoundFileRefusal got = SoundFileRefusal::None;
        EXPECT_EQ(probeSoundFile(write(bytes), &got).has_value(),
                  refusal == SoundFileRefusal::None);
        EXPECT_EQ(got, refusal);
    }
}

// The longest sound is a duration at the file's own rate; a rate above the
// highest the readers take is refused for its rate, whatever the length. The
// files are sparse: only their headers are ever read.
TEST_F(SoundFileChunkScan, TheLengthLimitIsADurationAtTheFilesOwnRate) {
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::uint32_t frames;
        SoundFileRefusal refusal;
    };
    // The same number of frames can pass at one rate and fail at another: 320 s at 192 kHz are
    // 61,440,000 frames and pass, while 57,696,001 frames at 96 kHz are too long. The files at 384
    // kHz are well within the duration, so only their rate can refuse them.
    const std::vector<Case> cases{
        {"5 min 20 s at 192 kHz", 192000, 320u * 192000u, SoundFileRefusal::None},
        {"601 s at 192 kHz", 192000, 601u * 192000u, SoundFileRefusal::None},
        {"a frame more at 192 kHz", 192000, 601u * 192000u + 1u, SoundFileRefusal::TooLong},
        {"a frame more at 96 kHz", 96000, 601u * 96000u + 1u, SoundFileRefusal::TooLong},
        {"3 min at 384 kHz", 384000, 180u * 384000u, SoundFileRefusal::SampleRate},
        {"1 s at 384 kHz", 384000, 384000u, SoundFileRefusal::SampleRate},
    };
    SoundFileCheckAdapter check;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string header = h::wavHeaderAt(c.rate, c.frames);
        const std::string path = write(header);
        // Growing the file fills it with zeros, which brings it to the size its header claims, at
        // one byte a frame, without writing up to 115 million bytes of audio.
        std::filesystem::resize_file(path, header.size() + c.frames);
        // No case expects Damaged, so the probe has to set the cause itself, also for an accepted
        // file.
        SoundFileRefusal got = SoundFileRefusal::Damaged;
        EXPECT_EQ(probeSoundFile(path, &got).has_value(), c.refusal == SoundFileRefusal::None);
        EXPECT_EQ(got, c.refusal);
        // The stored-sample check, the drop and Load tell the same cause.
        EXPECT_EQ(check.refusalOf(path), describeRefusal(c.refusal));
    }
    // The loop compares two texts that could change together; this pins the wording itself.
    EXPECT_EQ(describeRefusal(SoundFileRefusal::SampleRate),
              "its sample rate is higher than 192 kHz");
}

} // namespace
} // namespace tk::qel
