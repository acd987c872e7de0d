// The shared platform-service fakes keep the contracts the core relies on;
// tests of the core build on them, so they are checked here once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/core/Clips.h"
#include "support/dsp/Signals.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioEncoder.h"
#include "support/platform/FakeAudioFileConverter.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/platform/FakeClock.h"
#include "support/platform/FakeManual.h"
#include "support/platform/FakeRoomLock.h"
#include "support/platform/FakeSampleContent.h"
#include "support/platform/FakeWorkerThread.h"

namespace tk::qel::test {
namespace {

// Counts its ticks and then runs an optional callback, which lets a test change the clock's
// listeners in the middle of a tick.
class CountingTick : public core::IClock::Listener {
public:
    void tick() override {
        ++ticks;
        if (onTick)
            onTick();
    }
    int ticks = 0;
    std::function<void()> onTick;
};

// Every channel gets the same ramp, in which a sample's value is its index, so a value read back
// tells which frame it came from.
core::AudioClip ramp(std::size_t frames, double rate, std::size_t channels = 1) {
    return clipOf(std::vector<std::vector<float>>(channels, dsp::test::ramp(frames)), rate);
}

const std::string room = "0b6f3c2e-8d1a-4c55-9a7e-2f4b6d8e0a13";

TEST(FakeClock, ATickCallsTheListenersRegisteredWhenItBeganAndSkipsRemovedOnes) {
    FakeClock clock;
    CountingTick first;
    CountingTick second;
    CountingTick late;
    // Runs during the first listener's tick, before the second has had its turn. The removal
    // therefore takes effect at once, while the added listener waits for the next tick.
    first.onTick = [&] {
        clock.removeListener(&second);
        clock.addListener(&late);
    };
    // Adding the same listener twice still gives one call per tick, and a null listener is
    // ignored.
    clock.addListener(&first);
    clock.addListener(&first);
    clock.addListener(nullptr);
    clock.addListener(&second);
    clock.tick();
    EXPECT_EQ(first.ticks, 1);
    EXPECT_EQ(second.ticks, 0);
    EXPECT_EQ(late.ticks, 0);
    // The callback runs again here and repeats its removal and its addition; neither does harm,
    // and the late listener gets exactly one tick.
    clock.tick();
    EXPECT_EQ(late.ticks, 1);
}

// The test keeps the state after the clock is gone. Ticking through it then reaches no listener,
// and the destroyed flag tells the test that the owner let go of its clock.
TEST(FakeClock, TheStateOutlivesTheClockAndTicksNothingAfterwards) {
    auto clock = std::make_unique<FakeClock>();
    const auto state = clock->state();
    CountingTick listener;
    clock->addListener(&listener);
    state->tick();
    EXPECT_EQ(listener.ticks, 1);
    clock.reset();
    EXPECT_TRUE(state->destroyed);
    state->tick();
    EXPECT_EQ(listener.ticks, 1);
}

// The job is only stored by run. runJob executes it on the test's own call and returns whether
// there was one, so the second call gives false.
TEST(FakeWorkerThread, AJobRunsWhenTheTestSaysAndTheWorkerIsBusyUntilThen) {
    FakeWorkerThread worker;
    const auto state = worker.state();
    int runs = 0;
    worker.run([&] { ++runs; });
    EXPECT_TRUE(worker.isBusy());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(state->runJob());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(worker.isBusy());
    EXPECT_FALSE(state->runJob());
}

TEST(FakeWorkerThread, StoppingLetsTheJobFinishUnlessItIgnoresTheStop) {
    FakeWorkerThread worker;
    const auto state = worker.state();
    std::vector<int> ran;
    worker.run([&] { ran.push_back(1); });
    // Starting a second job while the first is pending lets the first finish, so 1 is recorded
    // here and job 2 is left waiting.
    worker.run([&] { ran.push_back(2); });
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(worker.isBusy());

    // With this flag stop returns while the job is still pending, and the worker stays busy. The
    // next run replaces that job, so 2 never appears in the list.
    state->jobIgnoresStop = true;
    worker.stop();
    EXPECT_TRUE(worker.isBusy());
    worker.run([&] { ran.push_back(3); }); // the stuck job is abandoned
    state->runJob();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(state->stopCount, 3);
}

// The registry holds the claims of all locks that share it, and each lock holds one identifier at
// a time.
TEST(FakeRoomLock, LocksOverOneRegistryExcludeEachOtherUntilReleased) {
    const auto registry = std::make_shared<FakeRoomLockRegistry>();
    auto first = std::make_unique<FakeRoomLock>(registry);
    FakeRoomLock second(registry);
    EXPECT_TRUE(first->acquire("a"));
    EXPECT_FALSE(second.acquire("a"));
    EXPECT_FALSE(second.state()->held.has_value());

    // Acquiring another identifier releases the first.
    EXPECT_TRUE(first->acquire("b"));
    EXPECT_TRUE(second.acquire("a"));
    // Destroying a lock releases what it holds: b disappears, and only the second lock's a is
    // left.
    first.reset();
    EXPECT_EQ(registry->claimed, (std::set<std::string>{"a"}));

    // A claim put straight into the registry plays another process. The failed attempt still costs
    // the second lock its a, because the old identifier is released even when the new one cannot
    // be had.
    registry->claimed.insert("held elsewhere");
    EXPECT_FALSE(second.acquire("held elsewhere"));
    EXPECT_EQ(registry->claimed, (std::set<std::string>{"held elsewhere"}));
}

TEST(FakeAppDataDirectory, RoomFilesRoundTripWithCrLfLineBreaksOnlyInsideAnExistingRoom) {
    const auto files = std::make_shared<FakeFileSystem>();
    FakeAppDataDirectory directory(files);
    EXPECT_FALSE(directory.isPresent());
    // Writing does not create the room: it fails until createSubdirectory has been called, which
    // also makes the directory itself present.
    EXPECT_FALSE(directory.writeFile(room, "room.json", "{}"));
    EXPECT_TRUE(directory.listSubdirectories().empty());

    ASSERT_TRUE(directory.createSubdirectory(room));
    EXPECT_TRUE(directory.isPresent());
    // The lone line feed is stored as a carriage return and line feed, while the pair already in
    // the text is not doubled.
    EXPECT_TRUE(directory.writeFile(room, "room.json", "{\n  \"a\": 1\r\n}"));
    EXPECT_EQ(directory.readFile(room, "room.json"),
              std::optional<std::string>("{\r\n  \"a\": 1\r\n}"));
    EXPECT_EQ(directory.readFile(room, "missing.json"), std::nullopt);
    EXPECT_EQ(directory.listSubdirectories(), std::vector<std::string>{room});

    // Operations are made to fail by their name. A failed write leaves the earlier content as it
    // was.
    directory.state()->failingOperations.insert("writeFile");
    EXPECT_FALSE(directory.writeFile(room, "room.json", "changed"));
    EXPECT_EQ(directory.readFile(room, "room.json"),
              std::optional<std::string>("{\r\n  \"a\": 1\r\n}"));
}

TEST(FakeAppDataDirectory, UnsafeNamesAreRefused) {
    const auto files = std::make_shared<FakeFileSystem>();
    FakeAppDataDirectory directory(files);
    ASSERT_TRUE(directory.createSubdirectory(room));
    // The source file exists, so the copy below can only fail because of the target name.
    files->writeText("/outside/a.wav", "x");
    // The last name is built with an explicit length of 3; without it the string would end at the
    // null character and be the harmless "a".
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a/b"),
          std::string("a\\b"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(directory.createSubdirectory(name));
        EXPECT_FALSE(directory.deleteSubdirectory(name));
        EXPECT_FALSE(directory.writeFile(room, name, "x"));
        EXPECT_FALSE(directory.writeFile(name, "room.json", "x"));
        EXPECT_FALSE(directory.copySampleFile(room, "/outside/a.wav", name));
        EXPECT_EQ(directory.getDryFilePath(room, name), "");
        EXPECT_FALSE(directory.deleteBinauralizedFile(room, name));
    }
    // None of the refused deletions may have reached the room through a name that points at it or
    // above it.
    EXPECT_TRUE(files->isFolder(directory.roomFolder(room)));
}

TEST(FakeAppDataDirectory, TheSoundFoldersAreMadeOnDemandAndAbsentFilesDeleteFine) {
    const auto files = std::make_shared<FakeFileSystem>();
    FakeAppDataDirectory directory(files);
    files->writeAudio("/import/bee.wav", ramp(10, 44100.0));
    ASSERT_TRUE(directory.createSubdirectory(room));

    // Asking for the path creates the dry folder but not the file, so a caller can write to the
    // path straight away.
    const std::string dryPath = directory.getDryFilePath(room, "x.wav");
    EXPECT_EQ(dryPath, directory.roomFolder(room) + "/dry/x.wav");
    EXPECT_TRUE(files->isFolder(directory.roomFolder(room) + "/dry"));
    EXPECT_FALSE(files->exists(dryPath));

    EXPECT_FALSE(directory.copySampleFile(room, "/import/missing.wav", "bee.wav"));
    EXPECT_TRUE(directory.copySampleFile(room, "/import/bee.wav", "bee.wav"));
    EXPECT_TRUE(files->isFile(directory.getSampleFilePath(room, "bee.wav")));
    EXPECT_TRUE(directory.deleteSampleFile(room, "bee.wav"));
    // Deleting a file that is already gone counts as success, since the wanted state is reached.
    EXPECT_TRUE(directory.deleteSampleFile(room, "bee.wav"));

    files->writeText(directory.getBinauralizedFilePath(room, "b.wav"), "x");
    // A folder beside the files must not turn up in the listing.
    files->makeFolders(directory.roomFolder(room) + "/binauralized/folder");
    EXPECT_EQ(directory.listBinauralizedFiles(room), std::vector<std::string>{"b.wav"});
}

TEST(FakeAppDataDirectory, ARoomFolderCopiesOnlyToAFreeName) {
    const auto files = std::make_shared<FakeFileSystem>();
    FakeAppDataDirectory directory(files);
    ASSERT_TRUE(directory.createSubdirectory("a"));
    ASSERT_TRUE(directory.writeFile("a", "room.json", "{}"));
    ASSERT_TRUE(directory.copySampleFile("a", "/nowhere", "s.wav") == false);
    EXPECT_FALSE(directory.copySubdirectory("missing", "b"));
    // The copy needs an existing source and a free target name; repeated, it is refused because b
    // is there by then.
    EXPECT_TRUE(directory.copySubdirectory("a", "b"));
    EXPECT_FALSE(directory.copySubdirectory("a", "b"));
    EXPECT_EQ(directory.readFile("b", "room.json"), std::optional<std::string>("{}"));
    EXPECT_TRUE(directory.deleteSubdirectory("a"));
    EXPECT_TRUE(directory.deleteSubdirectory("a"));
    EXPECT_EQ(directory.listSubdirectories(), std::vector<std::string>{"b"});
}

// Encoding is deferred: encode queues a write, and finishAll ends it and calls the callback with
// the fault. The list of faults therefore shows both how each write ended and how many reported at
// all.
TEST(FakeAudioServices, WhatTheEncoderWritesTheDecoderReads) {
    const auto files = std::make_shared<FakeFileSystem>();
    FakeAudioEncoder encoder(files);
    FakeAudioDecoder decoder(files);
    std::vector<core::WriteFault> ended;
    const auto note = [&ended](core::WriteFault fault) { ended.push_back(fault); };
    encoder.encode(std::make_shared<const core::AudioClip>(ramp(5, 48000.0, 2)), "/r/a.wav", note);
    EXPECT_EQ(files->file("/r/a.wav"), nullptr) << "nothing before the write ends";
    EXPECT_TRUE(ended.empty());
    encoder.state()->finishAll();
    EXPECT_EQ(ended, std::vector<core::WriteFault>{core::WriteFault::None});
    const auto clip = decoder.decode("/r/a.wav");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->getChannel(1), ramp(5, 48000.0).getChannel(0));
    EXPECT_EQ(files->file("/r/a.wav")->bitDepth, 32);

    // The decoder gives nothing for a file that is not audio, for a clip without samples and for a
    // missing file, all without throwing.
    files->writeText("/r/text.wav", "not audio");
    files->writeAudio("/r/empty.wav", core::AudioClip({{}}, 48000.0));
    EXPECT_FALSE(decoder.decode("/r/text.wav").has_value());
    EXPECT_FALSE(decoder.decode("/r/empty.wav").has_value());
    EXPECT_FALSE(decoder.decode("/r/missing.wav").has_value());

    // The failing write is mono while the file already there is stereo, so finding 2 channels
    // afterwards proves that the old file was not touched.
    encoder.state()->failing = true;
    encoder.encode(std::make_shared<const core::AudioClip>(ramp(5, 48000.0)), "/r/a.wav", note);
    encoder.state()->finishAll();
    EXPECT_EQ(ended.back(), core::WriteFault::DiskFull);
    EXPECT_EQ(decoder.decode("/r/a.wav")->getNumChannels(), 2u) << "the earlier file is kept";

    // A cancelled write ends silently; one whose file landed first says so.
    encoder.state()->failing = false;
    const auto cancelled =
        encoder.encode(std::make_shared<const core::AudioClip>(ramp(5, 48000.0)), "/r/b.wav", note);
    const auto landed =
        encoder.encode(std::make_shared<const core::AudioClip>(ramp(5, 48000.0)), "/r/c.wav", note);
    // cancel returns whether the file had already landed. The first write is cancelled before land
    // and leaves no file; the second is cancelled after it, so its file stays. Neither calls the
    // callback, and the list keeps its 2 entries.
    EXPECT_FALSE(encoder.cancel(cancelled));
    encoder.state()->land();
    EXPECT_TRUE(encoder.cancel(landed));
    encoder.state()->finishAll();
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(files->file("/r/b.wav"), nullptr);
    EXPECT_NE(files->file("/r/c.wav"), nullptr);
}

TEST(FakeAudioServices, TheConverterWritesTheRightLengthAt48kHz) {
    const auto files = std::make_shared<FakeFileSystem>();
    // 441 samples at 44100 Hz last 10 ms, which is 480 samples at 48000 Hz.
    files->writeAudio("/in/a.wav", ramp(441, 44100.0, 2), 16);
    FakeAudioFileConverter converter(files);
    EXPECT_TRUE(converter.convertToEngineSampleRate("/in/a.wav", "/out/a.wav"));
    const auto converted = decodeFakeFile(*files, "/out/a.wav");
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(converted->getSampleRate(), 48000.0);
    EXPECT_EQ(converted->getNumSamples(), 480u);
    EXPECT_EQ(converted->getNumChannels(), 2u);
    // A failed conversion leaves no output file behind.
    EXPECT_FALSE(converter.convertToEngineSampleRate("/in/missing.wav", "/out/b.wav"));
    EXPECT_FALSE(files->exists("/out/b.wav"));
}

TEST(FakeAudioServices, TheTrimmerCutsKeepsTheBitDepthAndRecordsTheFades) {
    const auto files = std::make_shared<FakeFileSystem>();
    files->writeAudio("/in/a.wav", ramp(100, 44100.0), 0);
    FakeAudioTrimmer trimmer(files);
    // Start and end are fractions of the length: 0.25 to 0.5 of 100 samples is 25 samples
    // beginning at index 25, hence a first value of 25. The source's bit depth of 0 is written as
    // 24.
    EXPECT_TRUE(trimmer.trim("/in/a.wav", "/out/a.wav", 0.25f, 0.5f, 0.1f, 0.2f));
    const FakeFile* written = files->file("/out/a.wav");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->bitDepth, 24);
    ASSERT_EQ(written->audio->getNumSamples(), 25u);
    EXPECT_EQ(written->audio->getChannel(0).front(), 25.0f);
    // The fades are only recorded in the call list, where tests can read them.
    EXPECT_EQ(trimmer.state()->calls.at(0).fadeOut, 0.2f);
    // Equal start and end leave nothing to keep, so the trim is refused.
    EXPECT_FALSE(trimmer.trim("/in/a.wav", "/out/b.wav", 0.5f, 0.5f, 0.0f, 0.0f));
}

TEST(FakeSampleContent, KnownSoundsUnpackIntoTheTemporaryFolderAndOthersGiveNothing) {
    const auto files = std::make_shared<FakeFileSystem>();
    FakeSampleContent content(files);
    // Only sounds entered here are known. The rate and channel count that unpack reports come from
    // the stored clip.
    content.state()->sounds.emplace("bee.wav", ramp(10, 44100.0, 2));
    const core::UnpackedSample bee = content.unpack("bee.wav");
    EXPECT_EQ(bee.path, "/tmp/QEL Samples/bee.wav");
    EXPECT_EQ(bee.sampleRate, 44100.0f);
    EXPECT_EQ(bee.channels, 2);
    EXPECT_TRUE(files->isFile(bee.path));
    // An unknown sound is reported by an empty path and zeros, not by an exception.
    const core::UnpackedSample other = content.unpack("other.wav");
    EXPECT_EQ(other.path, "");
    EXPECT_EQ(other.sampleRate, 0.0f);
    EXPECT_EQ(other.channels, 0);
}

TEST(FakeManual, CountsOpeningsAndReportsItsDestruction) {
    auto manual = std::make_unique<FakeManual>();
    // The state is taken before the manual is destroyed and outlives it, so the count and the
    // destroyed flag can still be read.
    const auto state = manual->state();
    manual->open();
    manual->open();
    manual.reset();
    EXPECT_EQ(state->openCount, 2);
    EXPECT_TRUE(state->destroyed);
}

} // namespace
} // namespace tk::qel::test
