// The render writer: 32-bit float WAV files written on its own thread, each
// write's end told once on the message thread, cancelled writes that never
// replace their target, and a destruction that stops the running write at
// its next block instead of finishing or killing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <juce_events/juce_events.h>

#include "plugin/platform/soundfiles/AudioEncoderAdapter.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel {
namespace {

using namespace std::chrono_literals;

class AudioEncoderAdapterTest : public ::testing::Test {
protected:
    AudioEncoderAdapterTest() { (void)folder().createDirectory(); }

    juce::File folder() const { return folders.folder().getChildFile("renders"); }
    std::string pathOf(const std::string& name) const {
        return test::TestFolders::path(folder().getChildFile(name));
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& file : folder().findChildFiles(juce::File::findFiles, false, "*"))
            names.push_back(file.getFileName().toStdString());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool anyTemporaryFile() const {
        for (const auto& name : filesInFolder())
            if (isTemporaryFileName(name))
                return true;
        return false;
    }
    static bool runUntil(const std::function<bool()>& done) { return test::runMessagesUntil(done); }
    // Writes through a fresh encoder and waits for the write's end: the fault
    // it told, and whether it was told on the message thread.
    std::optional<core::WriteFault> encodeAndWait(const core::AudioClip& clip,
                                                  const std::string& path) {
        AudioEncoderAdapter encoder;
        std::optional<core::WriteFault> ended;
        encoder.encode(std::make_shared<const core::AudioClip>(clip), path,
                       [&](core::WriteFault fault) {
                           ended = fault;
                           toldOnTheMessageThread =
                               juce::MessageManager::getInstance()->isThisTheMessageThread();
                       });
        EXPECT_FALSE(ended.has_value()) << "never told inside encode()";
        EXPECT_TRUE(runUntil([&] { return ended.has_value(); }));
        return ended;
    }
    static std::shared_ptr<const core::AudioClip> longClip(int seconds) {
        return std::make_shared<const core::AudioClip>(
            std::vector<std::vector<float>>(
                2, std::vector<float>(static_cast<std::size_t>(seconds) * 48000, 0.1f)),
            48000.0);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    const test::TestFolders folders;
    bool toldOnTheMessageThread = false;
};

TEST_F(AudioEncoderAdapterTest, WritesA32BitFloatWavAtTheClipsRateAndChannelCount) {
    for (const auto& [rate, channels] :
         std::vector<std::pair<double, int>>{{44100.0, 2}, {96000.0, 1}, {48000.0, 2}}) {
        const auto file = folder().getChildFile("render.wav");
        const core::AudioClip clip(test::sineChannels(channels, 777, rate, 1000.0), rate);

        ASSERT_EQ(encodeAndWait(clip, test::TestFolders::path(file)), core::WriteFault::None);
        EXPECT_TRUE(toldOnTheMessageThread);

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

TEST_F(AudioEncoderAdapterTest, RefusesAClipWithoutFramesOrRateAndLeavesTheTargetUntouched) {
    const auto file = folder().getChildFile("render.wav");
    ASSERT_TRUE(file.replaceWithText("previous content"));
    const std::vector<core::AudioClip> refused = {
        core::AudioClip({std::vector<float>()}, 48000.0),
        core::AudioClip({std::vector<float>(10, 0.1f)}, -48000.0),
    };
    for (const auto& clip : refused) {
        EXPECT_EQ(encodeAndWait(clip, test::TestFolders::path(file)), core::WriteFault::NotEncoded);
        EXPECT_EQ(file.loadFileAsString(), "previous content");
    }
}

TEST_F(AudioEncoderAdapterTest, ReplacesAnExistingFileCompletely) {
    const auto file = folder().getChildFile("render.wav");
    ASSERT_EQ(encodeAndWait(core::AudioClip(test::sineChannels(2, 48000, 48000.0, 50.0), 48000.0),
                            test::TestFolders::path(file)),
              core::WriteFault::None);
    const core::AudioClip shorter(test::sineChannels(1, 10, 44100.0, 50.0), 44100.0);

    ASSERT_EQ(encodeAndWait(shorter, test::TestFolders::path(file)), core::WriteFault::None);

    const auto facts = test::readSoundFileFacts(file);
    EXPECT_EQ(facts.sampleRate, 44100.0);
    ASSERT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.samples[0], shorter.getChannel(0));
    EXPECT_LT(file.getSize(), 200);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"render.wav"})
        << "no temporary file is left beside the target";
}

TEST_F(AudioEncoderAdapterTest, FailsForATargetInAMissingFolderOrARelativePath) {
    const core::AudioClip clip({std::vector<float>(10, 0.1f)}, 48000.0);
    EXPECT_EQ(encodeAndWait(clip, pathOf("no/x.wav")), core::WriteFault::FolderMissing);
    EXPECT_EQ(encodeAndWait(clip, "x.wav"), core::WriteFault::NotEncoded);
    EXPECT_EQ(encodeAndWait(clip, ""), core::WriteFault::NotEncoded);
    EXPECT_FALSE(folder().getChildFile("no").exists());
}

TEST_F(AudioEncoderAdapterTest, AWriteThatFailsHalfwayLeavesThePreviousFileAsItWas) {
    const auto file = folder().getChildFile("render.wav");
    const core::AudioClip previous(test::sineChannels(1, 100, 48000.0, 50.0), 48000.0);
    ASSERT_EQ(encodeAndWait(previous, test::TestFolders::path(file)), core::WriteFault::None);
    const core::AudioClip large(test::sineChannels(2, 100000, 48000.0, 50.0), 48000.0);

    {
        const test::ScopedFileSizeLimit limit(64 * 1024);
        EXPECT_EQ(encodeAndWait(large, test::TestFolders::path(file)),
                  core::WriteFault::FileTooLarge);
    }

    const auto facts = test::readSoundFileFacts(file);
    ASSERT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.samples[0], previous.getChannel(0));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"render.wav"})
        << "the partial temporary file is removed";
}

// Writes run in order; a cancelled one, waiting or running, never replaces
// its target and tells nothing, and the next one is written as usual.
TEST_F(AudioEncoderAdapterTest, ACancelledWriteNeverReplacesItsTargetAndTellsNothing) {
    AudioEncoderAdapter encoder;
    std::vector<std::string> told;
    const auto note = [&told](const std::string& name) {
        return [&told, name](core::WriteFault fault) {
            told.push_back(name + (fault == core::WriteFault::None ? "" : " failed"));
        };
    };
    // Long enough that no machine writes it before the cancel below.
    const auto running = encoder.encode(longClip(120), pathOf("running.wav"), note("running"));
    const auto waiting = encoder.encode(longClip(1), pathOf("waiting.wav"), note("waiting"));
    encoder.encode(longClip(1), pathOf("next.wav"), note("next"));

    EXPECT_FALSE(encoder.cancel(waiting));
    EXPECT_FALSE(encoder.cancel(running));
    EXPECT_FALSE(encoder.cancel(running)) << "a second cancel finds nothing";
    ASSERT_TRUE(runUntil([&] { return !told.empty(); }));
    test::runMessages(50);

    EXPECT_EQ(told, std::vector<std::string>{"next"});
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"next.wav"});
}

// A write that ended before its cancel says its file is in place, and its
// `done` no longer runs.
TEST_F(AudioEncoderAdapterTest, ACancelAfterTheWriteEndedSaysTheFileIsInPlace) {
    AudioEncoderAdapter encoder;
    bool told = false;
    const auto first = encoder.encode(longClip(1), pathOf("first.wav"),
                                      [&told](core::WriteFault) { told = true; });
    // The second write's end is told after the first's (in order, on the
    // message loop): waiting on the thread for it leaves the first's message
    // unread.
    bool secondEnded = false;
    encoder.encode(longClip(1), pathOf("second.wav"),
                   [&](core::WriteFault) { secondEnded = true; });
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!folder().getChildFile("second.wav").exists() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);

    EXPECT_TRUE(encoder.cancel(first));
    ASSERT_TRUE(runUntil([&] { return secondEnded; }));
    EXPECT_FALSE(told);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"first.wav", "second.wav"}));
}

// At a close the running write stops at its next block: no temporary file,
// no target, no `done`, and the writes behind it never start.
TEST_F(AudioEncoderAdapterTest, DestructionStopsTheRunningWriteAndLeavesNoTemporaryFile) {
    bool told = false;
    {
        AudioEncoderAdapter encoder;
        encoder.encode(longClip(120), pathOf("long.wav"),
                       [&told](core::WriteFault) { told = true; });
        encoder.encode(longClip(1), pathOf("behind.wav"),
                       [&told](core::WriteFault) { told = true; });
        // Wait until the long write has its temporary file, so that the stop
        // meets the file write, not only the encoding before it.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!anyTemporaryFile() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }
    test::runMessages(50);
    EXPECT_FALSE(told);
    const auto left = filesInFolder();
    EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"long.wav"})
        << "only a write that ended before the close may have its file";
    EXPECT_FALSE(anyTemporaryFile());
    EXPECT_FALSE(folder().getChildFile("behind.wav").exists());
}

} // namespace
} // namespace tk::qel
