// The sound reading and writing of the background work, asked to stop (as an
// instance or a window closing asks its runner's work): each gives up and
// leaves no file, not even a temporary one, where without the stop it writes
// its file; a reading stopped half-way through a long sound tells why.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/factory/Factory.h"
#include "core/platform/WorkStopScope.h"
#include "core/storage/Uuid.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/soundfiles/WavFileWriting.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "support/plugin/LongSoundRoom.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

// Every file under a folder, hidden ones (temporary files) included.
std::set<std::string> filesUnder(const juce::File& folder) {
    std::set<std::string> names;
    for (const auto& file :
         folder.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        names.insert(file.getRelativePathFrom(folder).toStdString());
    return names;
}

struct StoppedCase {
    const char* name;
    // Runs the operation from `source` into the folder `out`; whether it
    // succeeded.
    std::function<bool(const juce::File& source, const juce::File& out)> run;
};

TEST(StoppedSoundWork, GivesUpAndLeavesNoFileWhereItWouldWriteOne) {
    const test::TestFolders folders;
    const juce::File source = folders.folder().getChildFile("source.wav");
    ASSERT_TRUE(test::writeSoundFile(source, false, 44100.0, 16,
                                     test::sineChannels(2, 300000, 44100.0, 220.0)));
    const std::string room = core::generateUuid();
    const auto path = [](const juce::File& file) { return test::TestFolders::path(file); };
    const std::vector<StoppedCase> cases = {
        {"decoding",
         [&](const juce::File& from, const juce::File&) {
             return AudioDecoderAdapter().decode(path(from)).has_value();
         }},
        {"trimming",
         [&](const juce::File& from, const juce::File& out) {
             return AudioTrimmerAdapter(core::modelFactory())
                 .trim(path(from), path(out.getChildFile("dry.wav")), 0.25f, 0.75f, 0.1f, 0.1f);
         }},
        {"converting to 48 kHz",
         [&](const juce::File& from, const juce::File& out) {
             return AudioFileConverterAdapter().convertToEngineSampleRate(
                 path(from), path(out.getChildFile("converted.wav")));
         }},
        {"copying into a room",
         [&](const juce::File& from, const juce::File&) {
             return AppDataDirectoryAdapter().copySampleFile(room, path(from), "copy.wav");
         }},
        {"writing a WAV file",
         [&](const juce::File&, const juce::File& out) {
             return writeWavFile(
                 core::AudioClip(test::sineChannels(2, 300000, 48000.0, 220.0), 48000.0),
                 path(out.getChildFile("encoded.wav")), 32);
         }},
    };
    for (const bool stop : {false, true}) {
        for (const StoppedCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (stop ? ", stop asked" : ", no stop"));
            const juce::File out = folders.folder().getChildFile(stop ? "stopped" : "whole");
            ASSERT_TRUE(out.createDirectory());
            const juce::File roomFolder = folders.root().getChildFile(room);
            const auto before = filesUnder(out).size() + filesUnder(roomFolder).size();
            const std::atomic<bool> flag{stop};
            const core::WorkStopScope scope(flag);

            EXPECT_EQ(c.run(source, out), !stop);

            const auto after = filesUnder(out).size() + filesUnder(roomFolder).size();
            if (stop) {
                EXPECT_EQ(after, before) << "nothing is left, no temporary file either";
            } else if (std::string(c.name) != "decoding") {
                EXPECT_EQ(after, before + 1);
            }
        }
    }
}

// The stop asked while a ten-minute sound is being read (from another
// thread, as a closing owner asks): the reading ends without a sound, and
// says that it was stopped.
TEST(StoppedSoundWork, AReadingStoppedHalfWayTellsWhy) {
    const test::TestFolders folders;
    const juce::File source = folders.folder().getChildFile("ten-minutes.wav");
    ASSERT_TRUE(test::writeLongSine(source, 600, 48000.0));
    std::atomic<bool> flag{false};
    std::thread closer([&flag] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flag = true;
    });
    SoundFileRefusal refusal = SoundFileRefusal::None;
    bool read = false;
    {
        const core::WorkStopScope scope(flag);
        read = readSoundFile(test::TestFolders::path(source), &refusal).has_value();
    }
    closer.join();
    EXPECT_FALSE(read);
    EXPECT_EQ(refusal, SoundFileRefusal::Stopped);
    EXPECT_FALSE(describeRefusal(refusal).empty());
}

} // namespace
} // namespace tk::qel
