/*
 * Drops soundfiles on a fake gesture table and checks either the gesture that takes the sound or
 * the notice that tells why it did not. A drop enters through the table's state, reaches the drop
 * presenter and its importer, and ends in the room, from which the table presenter makes the list
 * the table shows. The fakes share one in-memory file store, so a file written by the fixture is
 * the one the importer reads. With the fixture's own importer a drop is finished when the call
 * returns; tests that need an import in flight rebuild the presenter over a work queue and run it
 * by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/factory/IGestureListFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/values/IPresenter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioFileConverter.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/platform/QueuedWork.h"
#include "support/views/FakeGestureTable.h"
#include "support/views/FakeNotice.h"

namespace tk::qel::core {
namespace {

// Begins with the full stop that ends the cause, so a text that gets this appended must not bring
// its own.
const std::string taken =
    ".\nUse a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz, no longer than 10 minutes.";

// The gesture list's drop handling with the real importer over in-memory
// files, beside the table presenter that shows the result.
class GestureSoundfileDropPresenterTest : public ::testing::Test {
protected:
    GestureSoundfileDropPresenterTest() {
        // Comes first because a drop is refused while no room is open, which would hide the
        // outcomes the tests look for.
        env.open();
        // Two channels of 4410 frames at 44100 Hz last 4410 / 44100 = 0.1 s, the duration the
        // table is expected to show.
        env.files->writeAudio(
            "/tmp/x/Rain.wav",
            AudioClip(std::vector<std::vector<float>>(2, std::vector<float>(4410, 0.1f)), 44100.0));
        env.files->writeText("/tmp/x/Bell.mp3", "not audio");
        // Two gestures make rows 0 and 1 valid and row 2 the first one past the end.
        env.add("One", 60);
        env.add("Two", 61);
        const IGestureListFactory& factory = gestureListFactory();
        auto importer = storageFactory().createSoundfileImporter(
            env.appData(), std::make_unique<test::FakeAudioDecoder>(env.files),
            std::make_unique<test::FakeAudioTrimmer>(env.files),
            std::make_unique<test::FakeAudioFileConverter>(env.files), env.room, env.roomInUse);
        auto noticeView = std::make_unique<test::FakeNotice>();
        // The state is taken before the view moves into the presenter. Being shared, it stays
        // readable after the presenter has destroyed the view.
        notice = noticeView->state();
        tablePresenter = factory.createGestureTablePresenter(table, env.room);
        dropPresenter = factory.createGestureSoundfileDropPresenter(
            table, std::move(noticeView), std::move(importer), env.room, env.roomInUse);
    }

    // The presenter made again over an importer that reads and writes on
    // `runner`; the state of that importer's app-data directory.
    std::shared_ptr<test::FakeAppDataDirectory::State>
    useBackgroundImporter(test::QueuedWork& runner, GestureLoadStates& loadStates) {
        auto noticeView = std::make_unique<test::FakeNotice>();
        // The new presenter gets a notice view of its own, so `notice` has to be pointed at that
        // view's state; the former state would record nothing from later drops.
        notice = noticeView->state();
        auto appData = env.appData();
        auto appDataState = appData->state();
        // The new presenter is built before the assignment destroys the old one, so both exist on
        // the table for a moment. The old one's leaving must not take the new one's drop handling
        // with it.
        dropPresenter = gestureListFactory().createGestureSoundfileDropPresenter(
            table, std::move(noticeView),
            storageFactory().createSoundfileImporter(
                std::move(appData), std::make_unique<test::FakeAudioDecoder>(env.files),
                std::make_unique<test::FakeAudioTrimmer>(env.files),
                std::make_unique<test::FakeAudioFileConverter>(env.files), env.room, env.roomInUse,
                runner, loadStates),
            env.room, env.roomInUse);
        return appDataState;
    }

    test::PresenterTestRoom env;
    test::FakeGestureTable table;
    std::shared_ptr<test::FakeNoticeState> notice;
    std::unique_ptr<IPresenter> tablePresenter;
    // Members are destroyed in reverse order, so the presenters go before the table and the room
    // they were given by reference.
    std::unique_ptr<IPresenter> dropPresenter;
};

TEST_F(GestureSoundfileDropPresenterTest, ASupportedFileIsImportedIntoTheDroppedRowWithoutANotice) {
    // The rate and channel count are given with the drop, as a table would report them; they are
    // not read from the file here.
    table.state()->dropSoundfile(1, "/tmp/x/Rain.wav", 44100.0f, 2);

    EXPECT_TRUE(notice->notices.empty());
    EXPECT_EQ(env.room.getGesture(0).getSoundfileValue().get(), "");
    const Gesture& gesture = env.room.getGesture(1);
    EXPECT_FALSE(gesture.getSoundfileValue().get().empty());
    // The last list is the one made after the import. Its entries follow the gesture rows, so
    // index 1 is the row dropped on.
    const SoundfileInfo& shown = table.state()->soundfileLists.back().at(1);
    EXPECT_EQ(shown.sampleName, "Rain.wav");
    EXPECT_EQ(shown.channelCount, 2);
    EXPECT_EQ(shown.shareCount, 1);
    EXPECT_NEAR(shown.duration, 0.1f, 1e-6f);
}

// A file refused for what it is is called unsupported and the notice says
// which files a gesture takes; one not loaded for any other cause is not.
TEST_F(GestureSoundfileDropPresenterTest, EveryRefusedFileShowsOneNoticeNamingTheFileAndTheCause) {
    // One drop and its expected notice. `refusal` is a cause already known at the drop, empty if
    // there is none, and `theFile` tells whether the file itself is at fault, which selects the
    // title and the format advice.
    struct Case {
        const char* path;
        float rate;
        int channels;
        const char* refusal;
        const char* text;
        bool theFile;
    };
    // Each case has a single cause. Rain.wav itself is good, so the reported 22050 Hz or 3
    // channels must cause its refusal; Bell.mp3 comes with a good rate and channel count, leaving
    // its type. Missing.wav passes the format checks and fails only at the copy, as no such file
    // was written.
    const std::vector<Case> cases{
        {"/tmp/x/Rain.wav", 22050.0f, 2, "",
         "Rain.wav could not be loaded: its sample rate is 22050 Hz", true},
        {"/tmp/x/Rain.wav", 44100.0f, 3, "",
         "Rain.wav could not be loaded: it does not have one or two channels", true},
        {"/tmp/x/Bell.mp3", 44100.0f, 2, "",
         "Bell.mp3 could not be loaded: only .wav and .aiff files can be a gesture's sound", true},
        {"/tmp/x/Unreadable.wav", 0.0f, 0, "it is damaged",
         "Unreadable.wav could not be loaded: it is damaged", true},
        {"/tmp/x/Missing.wav", 48000.0f, 1, "",
         "Missing.wav could not be loaded: it could not be copied into the room.", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Notices accumulate in the state, so they are cleared for the count of one to hold in
        // each case.
        notice->notices.clear();

        table.state()->dropSoundfile(0, c.path, c.rate, c.channels, c.refusal);

        ASSERT_EQ(notice->notices.size(), 1u);
        const test::ShownNotice expected =
            c.theFile ? test::ShownNotice{"Unsupported soundfile", c.text + taken, "OK"}
                      : test::ShownNotice{"Soundfile not loaded", c.text, "OK"};
        EXPECT_EQ(notice->notices[0], expected);
        EXPECT_EQ(env.room.getGesture(0).getSoundfileValue().get(), "");
    }
}

TEST_F(GestureSoundfileDropPresenterTest, DroppingWhileNoRoomIsOpenSaysSoAndNothingOfTheFile) {
    // Closes the room by clearing its identifier alone; the gestures stay, so row 0 still exists
    // and the refusal comes from the missing room.
    env.room.getUuidValue().set(std::nullopt);

    table.state()->dropSoundfile(0, "/tmp/x/Rain.wav", 44100.0f, 2);

    ASSERT_EQ(notice->notices.size(), 1u);
    EXPECT_EQ(notice->notices[0], (test::ShownNotice{"Soundfile not loaded",
                                                     "Rain.wav could not be loaded: no room is "
                                                     "open.",
                                                     "OK"}));
}

// A drop on a gesture whose sound still loads, and an import whose record
// of unsaved imports cannot be written: good files, told so, and either
// notice goes when another room opens.
TEST_F(GestureSoundfileDropPresenterTest, AGoodFileNotLoadedIsToldItsCauseWithoutFormatAdvice) {
    test::QueuedWork runner;
    GestureLoadStates loadStates;
    const auto appDataState = useBackgroundImporter(runner, loadStates);

    table.state()->dropSoundfile(0, "/tmp/x/Rain.wav", 44100.0f, 2);
    // The first import is still queued, so this second drop finds the gesture loading. The notice
    // appears at once, before any queued work has run.
    table.state()->dropSoundfile(0, "/tmp/x/Rain.wav", 44100.0f, 2);
    ASSERT_EQ(notice->notices.size(), 1u);
    EXPECT_EQ(notice->notices[0],
              (test::ShownNotice{"Soundfile not loaded",
                                 "Rain.wav could not be loaded: its gesture is still loading "
                                 "another sound.",
                                 "OK"}));
    // Repeats until the queue is empty, which also covers work queued by the work being run.
    while (runner.pending() != 0)
        runner.runAll();
    EXPECT_FALSE(env.room.getGesture(0).getSoundfileValue().get().empty());

    // Set only after the first import is through, so that one succeeds and just the drop on row 1
    // meets the failing write.
    appDataState->failingOperations.insert("writeFile");
    table.state()->dropSoundfile(1, "/tmp/x/Rain.wav", 44100.0f, 2);
    while (runner.pending() != 0)
        runner.runAll();
    ASSERT_EQ(notice->notices.size(), 2u);
    EXPECT_EQ(notice->notices[1],
              (test::ShownNotice{"Soundfile not loaded",
                                 "Rain.wav could not be loaded: its files could not be put in "
                                 "place in the room.",
                                 "OK"}));
    EXPECT_EQ(env.room.getGesture(1).getSoundfileValue().get(), "");
    EXPECT_TRUE(notice->showing);
    // The notice is taken down by the change of the room's identifier; nothing here dismisses it
    // by hand.
    env.room.getUuidValue().set(std::nullopt);
    EXPECT_FALSE(notice->showing);
}

TEST_F(GestureSoundfileDropPresenterTest, ADropOnARowThatNoLongerExistsDoesNothing) {
    // One row below the range, the first past the end of two gestures, and one far beyond.
    for (int row : {-1, 2, 40})
        table.state()->dropSoundfile(row, "/tmp/x/Rain.wav", 44100.0f, 2);

    EXPECT_TRUE(notice->notices.empty());
    // Shows that no import took place, which the lack of a notice alone would not prove.
    EXPECT_TRUE(env.room.getSamples().empty());
}

TEST_F(GestureSoundfileDropPresenterTest, DestroyingThePresenterDestroysTheNoticeAndUnregisters) {
    dropPresenter.reset();

    EXPECT_TRUE(notice->destroyed);
    table.state()->dropSoundfile(0, "/tmp/x/Rain.wav", 44100.0f, 2);
    EXPECT_TRUE(env.room.getSamples().empty());
}

// The room deleted while a dropped sound loads makes the import's copy
// fail, which says nothing of the file: the import was cancelled and no
// refusal shows. A refusal still showing when another room opens goes.
TEST_F(GestureSoundfileDropPresenterTest, NoRefusalIsToldForACancelledImportOrOutlivesItsRoom) {
    test::QueuedWork runner;
    GestureLoadStates loadStates;
    useBackgroundImporter(runner, loadStates);
    const std::string newRoom = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

    table.state()->dropSoundfile(0, "/tmp/x/Rain.wav", 44100.0f, 2);
    // Done before the queue runs, so the pending copy meets a folder that is gone and a room
    // identifier that has changed.
    env.appData()->deleteSubdirectory(env.uuid);
    env.room.getUuidValue().set(newRoom);
    while (runner.pending() != 0)
        runner.runAll();
    EXPECT_TRUE(notice->notices.empty());

    // Bell.mp3 is refused for its type without running the queue, which gives the new room a
    // notice to keep or lose.
    table.state()->dropSoundfile(0, "/tmp/x/Bell.mp3", 44100.0f, 2);
    ASSERT_EQ(notice->notices.size(), 1u);
    EXPECT_TRUE(notice->showing);
    // Setting the identifier it already has is no change of room, so the notice must stay;
    // clearing it afterwards is one.
    env.room.getUuidValue().set(newRoom);
    EXPECT_TRUE(notice->showing) << "the same room";
    env.room.getUuidValue().set(std::nullopt);
    EXPECT_FALSE(notice->showing);
}

} // namespace
} // namespace tk::qel::core
