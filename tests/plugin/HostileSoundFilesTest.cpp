// Crafted sound files and file types through every entry point a user
// reaches: the decoder a room opening and the render loading use, the probe
// behind a drop, an import, the converter and trimmer, and the trim overlay's
// waveform cache. Each is refused at once and changes nothing; a room whose
// files are hostile still opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/factory/Factory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/storage/IRoomCreator.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/soundfiles/CompressedSoundDecoding.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/platform/storage/RegularFileStream.h"
#include "plugin/ui/trim/WaveformCache.h"
#include "support/plugin/GestureListFixture.h"
#include "support/plugin/HostileSoundFiles.h"
#include "support/plugin/LongCompressedSounds.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

namespace hostile = test::hostile;

struct HostileFile {
    const char* name;
    std::string bytes;
};

// Each once crashed the process (a division by zero, a read past a heap
// block) through the audio format library, and has no sound the reader can
// use: a format after the audio with no usable one before it, a category
// chunk of size 0 and no audio, a WAV whose only format chunk is 4-bit.
std::vector<HostileFile> hostileFiles() {
    return {{"format-after-audio.aif", hostile::aiffFormatAfterAudio()},
            {"empty-category.aiff", hostile::aiffEmptyCategory()},
            {"four-bits.wav", hostile::wav(hostile::fmt(1, 4) +
                                           hostile::wavChunk("data", std::string(400, '\x11')))}};
}

class HostileSoundFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) const {
        const auto file = folders.folder().getChildFile(juce::String(name));
        EXPECT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        return test::TestFolders::path(file);
    }

    std::string fifo(const std::string& name) const {
        const auto path =
            test::TestFolders::path(folders.folder().getChildFile(juce::String(name)));
        EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
        return path;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    test::TestFolders folders;
};

TEST_F(HostileSoundFiles, EveryReaderRefusesEachHostileFileAtOnce) {
    std::vector<HostileFile> files = hostileFiles();
    for (const char* pipe : {"pipe.wav", "pipe.aiff", "pipe.flac", "pipe.ogg"})
        files.push_back({pipe, {}});
    const core::Factory factory;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = bytes.empty() ? fifo(name) : write(name, bytes);
        const auto target = test::TestFolders::path(folders.folder().getChildFile("out.wav"));
        EXPECT_FALSE(probeSoundFile(path).has_value());
        EXPECT_FALSE(AudioDecoderAdapter().decode(path).has_value());
        EXPECT_TRUE(WaveformCache().read(path, 0.0f, 1.0f).empty());
        EXPECT_FALSE(AudioTrimmerAdapter(factory).trim(path, target, 0.0f, 1.0f, 0.0f, 0.0f));
        EXPECT_FALSE(AudioFileConverterAdapter().convertToEngineSampleRate(path, target));
        EXPECT_FALSE(juce::File(juce::String(target)).exists());
    }
}

TEST_F(HostileSoundFiles, AnImportOfAHostileFileIsRefusedAndWritesNothing) {
    PluginProcessor processor;
    const core::Factory factory;
    ASSERT_TRUE(factory
                    .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                       std::make_unique<JsonSerializerAdapter>(), processor.room)
                    ->create("Hostile imports"));
    processor.room.addGesture("Target", 60);
    const auto room = folders.root().getChildFile(processor.room.getUuidValue().get().value_or(""));
    const auto importer = factory.createSoundfileImporter(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
        std::make_unique<AudioTrimmerAdapter>(factory),
        std::make_unique<AudioFileConverterAdapter>(), processor.room,
        processor.appState.getRoomInUseValue());
    // Files only: the import makes the room's folders on its way.
    const auto files = [&room] {
        auto listing = test::folderListing(room);
        std::erase_if(listing, [](const std::string& line) { return line.ends_with(" -1"); });
        return listing;
    };
    const auto before = files();
    for (const auto& [name, bytes] : hostileFiles()) {
        SCOPED_TRACE(name);
        // At 48 kHz mono, as the hostile headers claim: the import copies the
        // file and trims it, and the trim must refuse it.
        EXPECT_FALSE(
            importer->import(processor.room.getGesture(0), write(name, bytes), 48000.0f, 1));
    }
    EXPECT_FALSE(importer->import(processor.room.getGesture(0), fifo("pipe.wav"), 48000.0f, 1));
    EXPECT_TRUE(processor.room.getGesture(0).getSoundfileValue().get().empty());
    EXPECT_EQ(files(), before);
}

// The standalone died before its window showed when a room's sample or dry
// file was one of these, and hung in open() on a named pipe.
TEST_F(HostileSoundFiles, ARoomWhoseSoundsAreHostileStillOpens) {
    // The room's sample and dry file are WAV files by name: the WAV reader's
    // hostile files, and a named pipe.
    std::vector<HostileFile> files;
    for (auto& file : hostileFiles())
        if (juce::String(file.name).endsWith(".wav"))
            files.push_back(std::move(file));
    files.push_back({"pipe", {}});
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        test::PreparedRoom prepared(folders.root(), 1);
        ASSERT_TRUE(prepared.ok);
        auto& gesture = prepared.room.getGesture(0);
        const auto sample = prepared.folder.getChildFile("samples").getChildFile(
            juce::String(gesture.getSoundfileValue().get()));
        const auto dry = prepared.folder.getChildFile("dry").getChildFile(
            juce::String(prepared.names.makeDryFileName(gesture.getSoundfileValue().get(), 60, 0.0f,
                                                        1.0f, 0.0f, 0.0f)));
        for (const auto& file : {sample, dry}) {
            ASSERT_TRUE(file.deleteFile());
            if (bytes.empty())
                ASSERT_EQ(::mkfifo(file.getFullPathName().toRawUTF8(), 0644), 0);
            else
                ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        }
        PluginProcessor processor;
        processor.setStateInformation(prepared.uuid.data(), static_cast<int>(prepared.uuid.size()));
        EXPECT_EQ(processor.room.getUuidValue().get(), prepared.uuid);
        ASSERT_EQ(processor.room.getNumGesture(), 1u);
        EXPECT_EQ(processor.room.getGesture(0).getAudioCache(), nullptr);
    }
}

TEST_F(HostileSoundFiles, ARoomJsonThatIsANamedPipeIsNotWaitedOn) {
    const std::string uuid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    const auto room = folders.root().getChildFile(uuid);
    ASSERT_TRUE(room.createDirectory());
    ASSERT_EQ(::mkfifo(room.getChildFile("room.json").getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_FALSE(AppDataDirectoryAdapter().readFile(uuid, "room.json").has_value());
    EXPECT_FALSE(AppDataDirectoryAdapter().copyFileAside(uuid, "room.json", "room.json.bak"));
    PluginProcessor processor;
    processor.setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
    EXPECT_EQ(processor.room.getNumGesture(), 0u);
    EXPECT_NE(processor.getRoomStorageFaults() & kRoomNotOpened, 0u);
}

// A 33 KB FLAC claiming 2^28 frames took seconds and 2 GB to decode: the
// claim is not used, only what the stream holds.
TEST_F(HostileSoundFiles, ACompressedFileIsAsLongAsWhatItHoldsNotWhatItClaims) {
    for (const std::uint64_t claimed :
         {std::uint64_t{0}, std::uint64_t{1} << 28, std::uint64_t{7}}) {
        SCOPED_TRACE(claimed);
        const auto path = write("claims.flac", hostile::flac(4800, claimed));
        const auto facts = probeSoundFile(path);
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->channels, 1);
        EXPECT_EQ(facts->sampleRate, 48000.0);
        const auto decoded = readSoundFile(path);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->clip.getNumSamples(), 4800u);
        EXPECT_EQ(decoded->bitsPerSample, 16);
        const auto sine = test::sineChannels(1, 4800, 48000.0, 440.0);
        for (std::size_t i = 0; i < 4800; i += 97)
            EXPECT_NEAR(decoded->clip.getChannel(0)[i], sine[0][i], 1.0 / 16384.0);
    }
    const auto ogg = readSoundFile(write("stereo.ogg", hostile::ogg(9600)));
    ASSERT_TRUE(ogg.has_value());
    EXPECT_EQ(ogg->clip.getNumChannels(), 2u);
    EXPECT_EQ(ogg->clip.getNumSamples(), 9600u);
}

TEST_F(HostileSoundFiles, ACompressedSoundLongerThanTheLimitIsRefusedWhileDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<DecodedSoundChannels> (*decode)(juce::InputStream&, std::int64_t,
                                                      SoundFileRefusal*);
        std::int64_t frames;
    };
    const std::vector<Case> cases{{"a.flac", hostile::flac(4800), decodeFlac, 4800},
                                  {"a.ogg", hostile::ogg(9600), decodeVorbis, 9600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const juce::File file(juce::String(write(c.name, c.bytes)));
        for (const std::int64_t limit : {c.frames - 1, std::int64_t{1}}) {
            RegularFileStream in(file);
            SoundFileRefusal refusal = SoundFileRefusal::None;
            EXPECT_FALSE(c.decode(in, limit, &refusal).has_value()) << limit;
            EXPECT_EQ(refusal, SoundFileRefusal::TooLong);
        }
        RegularFileStream in(file);
        const auto whole = c.decode(in, c.frames, nullptr);
        ASSERT_TRUE(whole.has_value());
        EXPECT_EQ(static_cast<std::int64_t>(whole->channels.front().size()), c.frames);
    }
}

// A 57 KB FLAC of constant subframes decodes to 268 million frames, and a
// few kilobytes of Vorbis to far more than they look: refused as too long as
// soon as decoding passes ten minutes, not after hours of sound.
TEST_F(HostileSoundFiles, ASmallCompressedFileThatDecodesLongIsRefusedAtTheLongestSound) {
    const std::string flac = test::longsound::constantFlac(4096);
    ASSERT_LT(flac.size(), 60000u);
    struct Case {
        const char* name;
        std::string bytes;
        SoundFileRefusal refusal;
        std::size_t frames;
    };
    const std::vector<Case> cases{
        {"268-million.flac", flac, SoundFileRefusal::TooLong, 0},
        // 440 blocks of 65,535 frames: 600.7 s at 48 kHz, within the read limit.
        {"ten-minutes.flac", test::longsound::constantFlac(440), SoundFileRefusal::None,
         440u * 65535u},
        {"eleven-minutes.ogg", test::longsound::silentOgg(660.0, 8000.0), SoundFileRefusal::TooLong,
         0},
        {"one-minute.ogg", test::longsound::silentOgg(60.0, 8000.0), SoundFileRefusal::None,
         480000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoundFileRefusal refusal = SoundFileRefusal::Damaged;
        const auto decoded = readSoundFile(write(c.name, c.bytes), &refusal);
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(decoded.has_value(), c.refusal == SoundFileRefusal::None);
        if (decoded) {
            EXPECT_EQ(decoded->clip.getNumSamples(), c.frames);
        }
    }
}

// A compressed file at a rate above the highest the readers take is refused
// for its rate, not for a length it would have at another rate (a FLAC file
// that says 384 kHz; the Vorbis encoder writes no such rate).
TEST_F(HostileSoundFiles, ACompressedSoundAtARateAboveTheHighestIsRefusedForItsRate) {
    // The stream information's 20-bit rate starts at byte 18.
    std::string flac = hostile::flac(4800);
    ASSERT_GT(flac.size(), 21u);
    constexpr std::uint32_t kRate = 384000;
    flac[18] = static_cast<char>((kRate >> 12) & 0xFF);
    flac[19] = static_cast<char>((kRate >> 4) & 0xFF);
    flac[20] = static_cast<char>(((kRate & 0x0F) << 4) | (flac[20] & 0x0F));
    const auto path = write("384k.flac", flac);
    SoundFileRefusal refusal = SoundFileRefusal::None;
    EXPECT_FALSE(probeSoundFile(path, &refusal).has_value());
    EXPECT_EQ(refusal, SoundFileRefusal::SampleRate);
    refusal = SoundFileRefusal::None;
    EXPECT_FALSE(readSoundFile(path, &refusal).has_value());
    EXPECT_EQ(refusal, SoundFileRefusal::SampleRate);
}

TEST_F(HostileSoundFiles, DamagedCompressedFilesAreRefused) {
    std::string flac = hostile::flac(4800);
    std::string ogg = hostile::ogg(9600);
    ASSERT_GT(flac.size(), 200u);
    ASSERT_GT(ogg.size(), 4000u);
    std::string flacDamaged = flac;
    flacDamaged[flac.size() / 2] = static_cast<char>(flacDamaged[flac.size() / 2] ^ 0x5A);
    std::string oggDamaged = ogg;
    oggDamaged[ogg.size() - 200] = static_cast<char>(oggDamaged[ogg.size() - 200] ^ 0x5A);
    const std::vector<HostileFile> files{{"truncated.flac", flac.substr(0, 40)},
                                         {"damaged.flac", flacDamaged},
                                         {"no-streaminfo.flac", "fLaC" + flac.substr(42)},
                                         {"truncated.ogg", ogg.substr(0, 60)},
                                         {"damaged.ogg", oggDamaged},
                                         {"flac-named.ogg", flac},
                                         {"ogg-named.flac", ogg}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(readSoundFile(write(name, bytes)).has_value());
    }
}

} // namespace
} // namespace tk::qel
