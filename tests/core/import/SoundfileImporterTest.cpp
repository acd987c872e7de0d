/*
 * Exercises the import of a sound file into a gesture: a copy at 48 kHz among the room's samples,
 * a dry file made from it, the room's sample entry and the gesture's clip. Files live in a fake
 * file system, so tests compare its paths, copy it whole and put a copy back to play a killed
 * process. The fixture's own importer finishes inside the call, while a background one moves on a
 * step at each runAll of a queue the test drives. Replaced files and the record of imported names
 * go with a later save or the room's next opening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/factory/IStorageFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/platform/IAudioDecoder.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomSaver.h"
#include "core/storage/ImportRecord.h"
#include "core/storage/PendingImportFiles.h"
#include "support/core/Clips.h"
#include "support/core/PresenterTestRoom.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioFileConverter.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/platform/QueuedWork.h"

namespace tk::qel::core {
namespace {

// A decoder that reads nothing: every dry file "does not decode".
class RefusingDecoder : public IAudioDecoder {
public:
    std::optional<AudioClip> decode(const std::string&) override { return std::nullopt; }
};

AudioClip clipOf(std::size_t channels, std::size_t frames, double rate) {
    return test::constantClip(channels, frames, 0.5f, rate);
}

// The record sits directly in the room's folder, beside neither the samples nor the dry files, so
// a check of those folders alone would miss it.
std::string recordPath() {
    return test::joinPath(
        test::joinPath(test::FakeAppDataDirectory::defaultRoot, test::PresenterTestRoom::uuid),
        kImportRecordName);
}

// Folders count as paths too, so a folder made by a call shows as a difference; tests that do not
// want this ask for a sample path and a dry path before their first snapshot. Contents are not
// compared: a file rewritten under its own name goes unnoticed here.
std::set<std::string> pathsIn(const test::FakeFileSystem& files) {
    std::set<std::string> paths(files.folders.begin(), files.folders.end());
    for (const auto& [path, file] : files.files)
        paths.insert(path);
    return paths;
}

// Keeps the file system as it stood just before and just after each write
// of room.json: where a process killed around that write leaves the room.
class RoomJsonWatchingDirectory : public test::FakeAppDataDirectory {
public:
    // Shared with the test by pointer, because the directory itself is handed over to the saver.
    // Both are empty until room.json is first written, and each later write replaces them, so they
    // describe the latest write.
    struct Moments {
        std::optional<test::FakeFileSystem> beforeWrite;
        std::optional<test::FakeFileSystem> afterWrite;
    };

    // The base takes its copy of the pointer before files_ moves it away; bases are initialised
    // ahead of members, whatever order the list is written in.
    RoomJsonWatchingDirectory(std::shared_ptr<test::FakeFileSystem> files,
                              std::shared_ptr<Moments> moments)
        : test::FakeAppDataDirectory(files)
        , files_(std::move(files))
        , moments_(std::move(moments)) {}

    bool writeFile(const std::string& roomUuid, const std::string& fileName,
                   const std::string& text) override {
        // Other files, such as the import record, pass straight through and leave the kept moments
        // alone.
        if (fileName != "room.json")
            return test::FakeAppDataDirectory::writeFile(roomUuid, fileName, text);
        moments_->beforeWrite = *files_;
        const bool written = test::FakeAppDataDirectory::writeFile(roomUuid, fileName, text);
        // Taken before control returns to the saver, so the files the saver deletes after a
        // successful write are still in this copy.
        moments_->afterWrite = *files_;
        return written;
    }

private:
    std::shared_ptr<test::FakeFileSystem> files_;
    std::shared_ptr<Moments> moments_;
};

class SoundfileImporterTest : public ::testing::Test {
protected:
    SoundfileImporterTest() {
        env.open();
        // Each source lasts 0.1 s: 4800 / 48000, 4410 / 44100 and 9600 / 96000. Drum and Wind are
        // not at 48 kHz and have to be converted, while Bell and Gong can be copied as they are.
        env.files->writeAudio("/music/Bell.WAV", clipOf(2, 4800, 48000.0));
        env.files->writeAudio("/music/Drum.wav", clipOf(1, 4410, 44100.0));
        env.files->writeAudio("/music/Gong.aiff", clipOf(1, 4800, 48000.0));
        env.files->writeAudio("/music/Wind.aif", clipOf(2, 9600, 96000.0));
        make();
    }

    // Replaces the importer and with it the fakes' states: a `failing` flag set earlier stays with
    // the old fakes. Without a decoder given, the one that reads the fake files is used.
    void make(std::unique_ptr<IAudioDecoder> decoder = nullptr) {
        auto converter = std::make_unique<test::FakeAudioFileConverter>(env.files);
        // The state is fetched while the converter is still owned here; afterwards it moves into
        // the importer and this pointer is the test's way to steer and count conversions.
        conversion = converter->state();
        auto trimmer = std::make_unique<test::FakeAudioTrimmer>(env.files);
        trimming = trimmer->state();
        if (!decoder)
            decoder = std::make_unique<test::FakeAudioDecoder>(env.files);
        importer = storageFactory().createSoundfileImporter(
            env.appData(), std::move(decoder), std::move(trimmer), std::move(converter), env.room,
            env.roomInUse);
    }

    // An importer that reads and writes on `runner`.
    std::unique_ptr<ISoundfileImporter> backgroundImporter(test::QueuedWork& runner,
                                                           GestureLoadStates& loadStates) {
        // The fakes made here are not tied to `conversion` and `trimming`, so setting those flags
        // has no effect on this importer. A test that needs a failing step builds its importer
        // itself.
        return storageFactory().createSoundfileImporter(
            env.appData(), std::make_unique<test::FakeAudioDecoder>(env.files),
            std::make_unique<test::FakeAudioTrimmer>(env.files),
            std::make_unique<test::FakeAudioFileConverter>(env.files), env.room, env.roomInUse,
            runner, loadStates);
    }

    // The importer is built on this room, so env is declared first and destroyed last.
    test::PresenterTestRoom env;
    std::shared_ptr<test::FakeAudioFileConverter::State> conversion;
    std::shared_ptr<test::FakeAudioTrimmer::State> trimming;
    std::unique_ptr<ISoundfileImporter> importer;
};

TEST_F(SoundfileImporterTest, AcceptedFilesAreStoredAt48kHzWithTheirDryFileSampleAndClip) {
    struct Case {
        const char* path;
        float rate;
        int channels;
        const char* storedExtension;
        const char* displayName;
        double seconds;
    };
    // Files already at 48 kHz keep their extension letter for letter, as .WAV does. A converted
    // file is stored as .wav whatever it was, which is why Wind.aif changes its extension and
    // Gong.aiff does not.
    const std::vector<Case> cases{
        {"/music/Bell.WAV", 48000.0f, 2, ".WAV", "Bell.WAV", 0.1},
        {"/music/Drum.wav", 44100.0f, 1, ".wav", "Drum.wav", 0.1},
        {"/music/Gong.aiff", 48000.0f, 1, ".aiff", "Gong.aiff", 0.1},
        {"/music/Wind.aif", 96000.0f, 2, ".wav", "Wind.aif", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The key grows with the number of gestures, 60 to 63 over the four cases, so no two
        // gestures share one.
        Gesture& gesture = env.add("G", static_cast<int>(60 + env.room.getNumGesture()));
        // Values other than the defaults, so that the checks below can tell a segment reset by the
        // import from one it never touched.
        gesture.getSegment().getTrimStartValue().set(0.3f);
        gesture.getSegment().getFadeOutValue().set(0.2f);

        ASSERT_TRUE(importer->import(gesture, c.path, c.rate, c.channels));

        const std::string stored = gesture.getSoundfileValue().get();
        // A stored name is 36 characters and the extension, 40 in all for .wav and 41 for .aiff.
        // The source's own name survives only as the sample's display name.
        ASSERT_EQ(stored.size(), 36u + std::string(c.storedExtension).size());
        EXPECT_EQ(stored.substr(36), c.storedExtension);
        const Sample* sample = env.room.findSample(stored);
        ASSERT_NE(sample, nullptr);
        // The sample states the rate of the stored copy, so Drum and Wind also show 48000 here and
        // not the 44100 and 96000 they came with.
        EXPECT_EQ(*sample, (Sample{c.displayName, 48000.0f, stored, c.channels}));
        EXPECT_TRUE(env.files->isFile(env.samplePath(stored)));
        EXPECT_EQ(gesture.getSegment().getTrimStartValue().get(), 0.0f);
        EXPECT_EQ(gesture.getSegment().getTrimEndValue().get(), 1.0f);
        EXPECT_EQ(gesture.getSegment().getFadeInValue().get(), 0.0f);
        EXPECT_EQ(gesture.getSegment().getFadeOutValue().get(), 0.0f);
        // A dry file's name is built from the stored name, the key, the trim range and the fades.
        // The import has just reset the segment, hence the range 0 to 1 and no fades.
        const std::string dry =
            env.fileNames.makeDryFileName(stored, gesture.getKeyValue().get(), 0, 1, 0, 0);
        EXPECT_TRUE(env.files->isFile(env.dryPath(dry)));
        ASSERT_NE(gesture.getAudioCache(), nullptr);
        EXPECT_EQ(gesture.getAudioCache()->getSampleRate(), 48000.0);
        EXPECT_NEAR(gesture.getAudioDurationValue().get(), c.seconds, 1e-6);
    }
    // Counted over the whole loop: one conversion for Drum, one for Wind.
    EXPECT_EQ(conversion->conversions.size(), 2u);
}

TEST_F(SoundfileImporterTest, RefusedFilesAndAClosedRoomTouchNothing) {
    struct Case {
        const char* path;
        float rate;
        int channels;
    };
    // Bell.WAV exists and is accepted in the test above, so its rows are refused for their rate or
    // channel count alone. 44100.5 can be held exactly in a float, so it really is a rate between
    // whole numbers. The name .wav has nothing before its dot and does not count as a sound file.
    const std::vector<Case> cases{
        {"/music/Bell.mp3", 48000.0f, 2}, {"/music/Bell.wave", 48000.0f, 2},
        {"/music/Bell", 48000.0f, 2},     {"/music/.wav", 48000.0f, 2},
        {"/music/Bell.WAV", 48000.0f, 3}, {"/music/Bell.WAV", 48000.0f, 0},
        {"/music/Bell.WAV", 22050.0f, 2}, {"/music/Bell.WAV", 44100.5f, 2},
        {"/music/Bell.WAV", 0.0f, 0}};
    Gesture& gesture = env.add("G", 60);
    const auto before = pathsIn(*env.files);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.rate) + " " +
                     std::to_string(c.channels));
        EXPECT_FALSE(importer->import(gesture, c.path, c.rate, c.channels));
    }
    // The same call succeeds while the room has a uuid, so its absence is the one reason for this
    // refusal.
    env.room.getUuidValue().set(std::nullopt);
    EXPECT_FALSE(importer->import(gesture, "/music/Bell.WAV", 48000.0f, 2));

    EXPECT_EQ(pathsIn(*env.files), before);
    EXPECT_TRUE(env.room.getSamples().empty());
    EXPECT_EQ(gesture.getSoundfileValue().get(), "");
    EXPECT_EQ(gesture.getAudioCache(), nullptr);
}

TEST_F(SoundfileImporterTest, AFailedStepLeavesTheRoomItsFilesAndTheGestureAsTheyWere) {
    Gesture& gesture = env.add("G", 60);
    env.giveSound(gesture, "old.wav");
    gesture.getSegment().getTrimEndValue().set(0.5f);
    // Kept as a pointer: the gesture must still hold this very clip afterwards, not an equal one
    // read again.
    const auto oldClip = gesture.getAudioCache();
    const std::vector<Sample> samples = env.room.getSamples();
    (void)env.appData()->getSampleFilePath(env.uuid, "x"); // the folders exist before
    (void)env.appData()->getDryFilePath(env.uuid, "x");

    struct Case {
        const char* what;
        const char* path;
        float rate;
    };
    // Each case gets one step further than the one before. Drum is at 44.1 kHz to reach the
    // converter; the missing file claims 48 kHz to take the plain copy instead. The decoder case
    // must stay last, because the importer it makes would refuse the dry files of any case after
    // it.
    for (const Case c : {Case{"conversion fails", "/music/Drum.wav", 44100.0f},
                         Case{"copy of a missing file fails", "/music/Missing.wav", 48000.0f},
                         Case{"trim fails", "/music/Bell.WAV", 48000.0f},
                         Case{"dry file does not decode", "/music/Bell.WAV", 48000.0f}}) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        // Both flags are set on every pass, which also clears the one the pass before had raised.
        conversion->failing = what == "conversion fails";
        trimming->failing = what == "trim fails";
        if (what == "dry file does not decode")
            make(std::make_unique<RefusingDecoder>());
        const auto before = pathsIn(*env.files);

        EXPECT_FALSE(importer->import(gesture, c.path, c.rate, 1));

        EXPECT_EQ(pathsIn(*env.files), before);
        EXPECT_EQ(env.room.getSamples(), samples);
        EXPECT_EQ(gesture.getSoundfileValue().get(), "old.wav");
        EXPECT_EQ(gesture.getSegment().getTrimEndValue().get(), 0.5f);
        EXPECT_EQ(gesture.getAudioCache(), oldClip);
    }
}

// The old files go once a room.json that no longer names them is on disk
// (the room saver's write), the sample only with its last user.
TEST_F(SoundfileImporterTest, ReplacingASoundLeavesTheOldFilesToTheSaverAndTheSampleToItsLastUser) {
    Gesture& bee = env.add("Bee", 60);
    env.giveSound(bee, "bee.wav");
    // The duplicate names the same sample, bee.wav, but has key 61 where the first has 60, so the
    // two dry file names differ.
    env.room.duplicateGesture(0, "Bee copy", 61);
    Gesture& copy = env.room.getGesture(1);
    // Written by hand, so that there is a file whose removal can be seen further down.
    env.files->writeAudio(env.dryPath(env.dryNameOf(copy)), clipOf(1, 10, 48000.0));
    const std::string beeDry = env.dryPath(env.dryNameOf(bee));
    const std::string copyDry = env.dryPath(env.dryNameOf(copy));

    const auto saver = storageFactory().createRoomSaver(env.appData(), env.room, env.roomInUse);
    ASSERT_TRUE(importer->import(bee, "/music/Bell.WAV", 48000.0f, 2));
    EXPECT_TRUE(env.files->isFile(beeDry));
    ASSERT_TRUE(saver->save());
    EXPECT_FALSE(env.files->exists(beeDry));
    // The copy still plays bee.wav, so both the file and the room's entry outlive the first
    // replacement.
    EXPECT_TRUE(env.files->isFile(env.samplePath("bee.wav")));
    EXPECT_NE(env.room.findSample("bee.wav"), nullptr);

    ASSERT_TRUE(importer->import(copy, "/music/Bell.WAV", 48000.0f, 2));
    // With its last user gone the sample leaves the room at once, while its file waits for the
    // save: until then the room.json on disk still names it.
    EXPECT_EQ(env.room.findSample("bee.wav"), nullptr);
    EXPECT_TRUE(env.files->isFile(env.samplePath("bee.wav")));
    ASSERT_TRUE(saver->save());
    EXPECT_FALSE(env.files->exists(copyDry));
    EXPECT_FALSE(env.files->exists(env.samplePath("bee.wav")));

    // The same source twice: two samples of their own.
    EXPECT_NE(bee.getSoundfileValue().get(), copy.getSoundfileValue().get());
    EXPECT_EQ(env.room.getSamples().size(), 2u);
}

// In the background the copy and the dry file sit under their pending names
// until the gesture takes them: a close in between leaves only files the
// room's opening removes. An importer gone meanwhile (the editor closed)
// still ends the import, telling nobody; a step that fails leaves nothing.
TEST_F(SoundfileImporterTest, ABackgroundImportWritesUnderPendingNamesUntilTheGestureTakesThem) {
    Gesture& gesture = env.add("G", 60);
    test::QueuedWork runner;
    GestureLoadStates loadStates;
    (void)env.appData()->getSampleFilePath(env.uuid, "x"); // the folders exist before
    (void)env.appData()->getDryFilePath(env.uuid, "x");
    const auto before = pathsIn(*env.files);
    // Gives bare file names, the part after the last slash, for whatever has appeared since
    // `before`. It reads the file system anew at each call, so a result needed later has to be
    // stored.
    const auto added = [&] {
        std::set<std::string> names;
        for (const std::string& path : pathsIn(*env.files))
            if (before.count(path) == 0)
                names.insert(path.substr(path.rfind('/') + 1));
        return names;
    };

    importer = backgroundImporter(runner, loadStates);
    bool told = false;
    importer->importInBackground(gesture, "/music/Wind.aif", 96000.0f, 2,
                                 [&told](const std::string&) { told = true; });
    // The first pass runs the copy and the second the dry file, so one and then two new names are
    // expected. The import record is not among them yet, or the counts would be off by one.
    for (int step = 0; step < 2; ++step) {
        runner.runAll();
        ASSERT_EQ(added().size(), static_cast<std::size_t>(step + 1));
        for (const std::string& name : added()) {
            EXPECT_TRUE(isPendingImportName(name)) << name;
            EXPECT_TRUE(isFileInFlight(env.uuid, name)) << name;
        }
    }
    // Stored now, because the last step gives the files their final names.
    const std::set<std::string> pending = added();
    importer.reset();
    // A finished step may queue the next, so one runAll is not enough to bring the import to its
    // end.
    while (runner.pending() != 0)
        runner.runAll();

    EXPECT_FALSE(told) << "nobody is left to tell";
    EXPECT_FALSE(loadStates.get(&gesture).has_value());
    const std::string stored = gesture.getSoundfileValue().get();
    ASSERT_FALSE(stored.empty()) << "the import ended in the gesture";
    const std::string dry = env.fileNames.makeDryFileName(stored, 60, 0, 1, 0, 0);
    // The record remains because the room has not been saved since the import.
    EXPECT_EQ(added(), (std::set<std::string>{stored, dry, kImportRecordName}));
    EXPECT_EQ(pending, (std::set<std::string>{pendingImportName(stored), pendingImportName(dry)}));
    for (const std::string& name : pending)
        EXPECT_FALSE(isFileInFlight(env.uuid, name)) << name;
    ASSERT_NE(gesture.getAudioCache(), nullptr);

    // A dry file that cannot be written after the copy was: nothing of the
    // import stays.
    Gesture& other = env.add("H", 61);
    const auto withFirst = pathsIn(*env.files);
    // The converter still works, so the copy gets written and the import fails at its second step,
    // with one file to take back.
    auto trimmer = std::make_unique<test::FakeAudioTrimmer>(env.files);
    trimmer->state()->failing = true;
    importer = storageFactory().createSoundfileImporter(
        env.appData(), std::make_unique<test::FakeAudioDecoder>(env.files), std::move(trimmer),
        std::make_unique<test::FakeAudioFileConverter>(env.files), env.room, env.roomInUse, runner,
        loadStates);
    std::string refusal;
    importer->importInBackground(other, "/music/Drum.wav", 44100.0f, 1,
                                 [&refusal](const std::string& cause) { refusal = cause; });
    runner.runAll();
    EXPECT_NE(pathsIn(*env.files), withFirst) << "the copy is written";
    while (runner.pending() != 0)
        runner.runAll();
    // The callback gets a cause when the import fails and an empty string when it succeeds.
    EXPECT_FALSE(refusal.empty());
    EXPECT_EQ(pathsIn(*env.files), withFirst);
    EXPECT_TRUE(other.getSoundfileValue().get().empty());
    EXPECT_FALSE(loadStates.get(&other).has_value());
}

// A close stops the runner after `stepsDone` of the import's steps (the copy,
// the dry file, its reading back): what is whole is kept once the copy is
// stored, the gesture taking it with no dry clip; before that nothing stays.
TEST_F(SoundfileImporterTest, AnImportStoppedByACloseKeepsWhatIsWholeOnceTheCopyIsStored) {
    (void)env.appData()->getSampleFilePath(env.uuid, "x"); // the folders exist before
    (void)env.appData()->getDryFilePath(env.uuid, "x");
    for (const int stepsDone : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(stepsDone) + " steps done");
        Gesture& gesture = env.add("G" + std::to_string(stepsDone), 60 + stepsDone);
        // Holds what the earlier passes left as well, so each pass sees its own files alone.
        const auto before = pathsIn(*env.files);
        test::QueuedWork runner;
        GestureLoadStates loadStates;
        importer = storageFactory().createSoundfileImporter(
            env.appData(), std::make_unique<test::FakeAudioDecoder>(env.files),
            std::make_unique<test::FakeAudioTrimmer>(env.files),
            std::make_unique<test::FakeAudioFileConverter>(env.files), env.room, env.roomInUse,
            runner, loadStates);
        // Tells three ends apart: no value when nobody was called, an empty string for success,
        // and any other text for a refusal.
        std::optional<std::string> told;
        // Converted, so that even the first step reads the sound.
        importer->importInBackground(gesture, "/music/Drum.wav", 44100.0f, 1,
                                     [&told](const std::string& cause) { told = cause; });
        for (int step = 0; step < stepsDone; ++step)
            runner.runAll();

        runner.stopAll();

        std::set<std::string> added;
        for (const std::string& path : pathsIn(*env.files))
            if (before.count(path) == 0)
                added.insert(path.substr(path.rfind('/') + 1));
        EXPECT_FALSE(loadStates.get(&gesture).has_value());
        EXPECT_EQ(gesture.getAudioCache(), nullptr);
        const std::string stored = gesture.getSoundfileValue().get();
        if (stepsDone == 0) {
            EXPECT_TRUE(stored.empty());
            EXPECT_TRUE(added.empty()) << "nothing of a cancelled import stays";
            // Either silence or a cause will do here; the one thing that must not be reported is
            // success.
            EXPECT_NE(told, std::optional<std::string>(""));
            continue;
        }
        ASSERT_FALSE(stored.empty()) << "the gesture takes the stored copy";
        EXPECT_NE(env.room.findSample(stored), nullptr);
        EXPECT_EQ(told, std::optional<std::string>(""));
        // The record of the import's names stays until the room is written.
        const auto record = env.appData()->readFile(env.uuid, kImportRecordName);
        ASSERT_TRUE(record.has_value());
        EXPECT_NE(record->find(stored), std::string::npos);
        // The first import that is kept creates the record; in the next pass it is already in
        // `before`, and erasing a missing name does nothing.
        added.erase(kImportRecordName);
        std::set<std::string> kept{stored};
        // After two steps the dry file is whole but has not been read back, so the file stays
        // although the gesture has no clip. The gesture's key is 62 in this pass.
        if (stepsDone == 2)
            kept.insert(env.fileNames.makeDryFileName(stored, 60 + stepsDone, 0, 1, 0, 0));
        EXPECT_EQ(added, kept) << "the dry file only when it was written whole";
        for (const std::string& name : added)
            EXPECT_FALSE(isFileInFlight(env.uuid, pendingImportName(name))) << name;
    }
}

// A process killed at any point of a background import: the room opened
// again has the gesture with its sound, or nothing of the import. Between
// the renames and the next room.json the copy sits under its final name,
// which only the record in the room's folder tells from a kept sound.
TEST_F(SoundfileImporterTest, AKillAtAnyPointLeavesTheGestureWithItsSoundOrNothingOfTheImport) {
    Gesture& gesture = env.add("G", 60);
    test::QueuedWork runner;
    GestureLoadStates loadStates;
    importer = backgroundImporter(runner, loadStates);
    const auto saver = storageFactory().createRoomSaver(env.appData(), env.room, env.roomInUse);
    // Puts a room.json on disk that knows the gesture without a sound; the moments before the next
    // save are opened from this one.
    ASSERT_TRUE(saver->save());
    (void)env.appData()->getSampleFilePath(env.uuid, "x"); // the folders exist before
    (void)env.appData()->getDryFilePath(env.uuid, "x");
    const auto before = pathsIn(*env.files);

    // Holds a full copy of the file system, so each moment can be opened on its own and in any
    // order.
    struct Moment {
        std::string what;
        test::FakeFileSystem files;
    };
    std::vector<Moment> moments;
    importer->importInBackground(gesture, "/music/Wind.aif", 96000.0f, 2, nullptr);
    // One label for each runAll. The third step reads the dry file back and renames both files,
    // and the check for an empty queue below makes sure that no further step would put the labels
    // out of place.
    for (const char* what : {"copied", "dry file written", "renamed, room.json not written"}) {
        runner.runAll();
        moments.push_back({what, *env.files});
    }
    ASSERT_EQ(runner.pending(), 0u);
    const std::string stored = gesture.getSoundfileValue().get();
    ASSERT_FALSE(stored.empty());
    const std::string dry = env.dryNameOf(gesture);
    // The moments inside the renames, made from the one after them.
    Moment recorded{"recorded, nothing renamed", moments.back().files};
    Moment halfway{"the copy renamed, the dry file not", moments.back().files};
    // Both moments start from the state after the renames, which already has the record. Moving
    // the dry file back to its pending name gives the halfway one.
    for (Moment* moment : {&recorded, &halfway}) {
        test::FakeFileSystem& files = moment->files;
        files.files[env.dryPath(pendingImportName(dry))] = files.files.at(env.dryPath(dry));
        files.removeFile(env.dryPath(dry));
    }
    // Moving the copy back as well gives the moment when the record is written and neither file is
    // renamed.
    recorded.files.files[env.samplePath(pendingImportName(stored))] =
        recorded.files.files.at(env.samplePath(stored));
    recorded.files.removeFile(env.samplePath(stored));
    moments.push_back(std::move(recorded));
    moments.push_back(std::move(halfway));
    ASSERT_TRUE(saver->save());
    moments.push_back({"room.json written", *env.files});

    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        *env.files = moment.files;
        env.reopen();

        ASSERT_EQ(env.room.getUuidValue().get(), std::string(env.uuid));
        // The opening settles the record in every moment, whether the import is kept or cleared
        // away.
        EXPECT_FALSE(env.files->exists(recordPath()));
        const Gesture& opened = env.room.getGesture(0);
        // This is the one moment whose room.json names the sound; in the others a copy under its
        // final name has to go as well.
        if (moment.what == "room.json written") {
            EXPECT_EQ(opened.getSoundfileValue().get(), stored);
            EXPECT_TRUE(env.files->isFile(env.samplePath(stored)));
            EXPECT_TRUE(env.files->isFile(env.dryPath(dry)));
            EXPECT_NE(opened.getAudioCache(), nullptr);
        } else {
            EXPECT_EQ(opened.getSoundfileValue().get(), "");
            std::set<std::string> after = pathsIn(*env.files);
            // Opening the room can add this folder, which is no trace of the import.
            after.erase(env.folder("binauralized"));
            EXPECT_EQ(after, before);
        }
    }
}

// A sound imported and replaced before any save never reached a room.json:
// the save that writes its successor removes it, and only it.
TEST_F(SoundfileImporterTest, ASoundReplacedBeforeAnySaveGoesWithThatSave) {
    Gesture& gesture = env.add("G", 60);
    // A file in the sample folder that no gesture names and no import wrote: the clean-up must not
    // take it for one of its own.
    env.files->writeText(env.samplePath("user.wav"), "the user's own");
    const auto saver = storageFactory().createRoomSaver(env.appData(), env.room, env.roomInUse);
    ASSERT_TRUE(saver->save());

    ASSERT_TRUE(importer->import(gesture, "/music/Bell.WAV", 48000.0f, 2));
    const std::string first = gesture.getSoundfileValue().get();
    const std::string firstDry = env.dryNameOf(gesture);
    // No save lies between the two imports, so no room.json ever names the first sound and
    // comparing old and new versions of it would not reveal its files.
    ASSERT_TRUE(importer->import(gesture, "/music/Gong.aiff", 48000.0f, 1));
    const std::string second = gesture.getSoundfileValue().get();
    ASSERT_TRUE(saver->save());

    EXPECT_FALSE(env.files->exists(env.samplePath(first)));
    EXPECT_FALSE(env.files->exists(env.dryPath(firstDry)));
    EXPECT_TRUE(env.files->isFile(env.samplePath(second)));
    EXPECT_TRUE(env.files->isFile(env.dryPath(env.dryNameOf(gesture))));
    EXPECT_TRUE(env.files->isFile(env.samplePath("user.wav")));
    EXPECT_FALSE(env.files->exists(recordPath()));
}

// A gesture deleted while its sound loads, and one made in its place
// (often at the same address): the new one neither shows that sound loading
// nor receives it.
TEST_F(SoundfileImporterTest, AGestureMadeWhereADeletedOneWasNeverReceivesItsSound) {
    env.add("G", 60);
    test::QueuedWork runner;
    GestureLoadStates loadStates;
    importer = backgroundImporter(runner, loadStates);
    (void)env.appData()->getSampleFilePath(env.uuid, "x");
    (void)env.appData()->getDryFilePath(env.uuid, "x");
    const auto before = pathsIn(*env.files);
    bool told = false;
    // The gesture is taken from the room for this call and not kept in a variable, since it is
    // deleted while the import still runs.
    importer->importInBackground(env.room.getGesture(0), "/music/Bell.WAV", 48000.0f, 2,
                                 [&told](const std::string&) { told = true; });
    runner.runAll();
    env.room.removeGesture(0);
    // The new gesture has the same key and may have the same address, so neither is enough to tell
    // the two apart.
    const Gesture& made = env.add("H", 60);
    EXPECT_FALSE(loadStates.get(&made).has_value()) << "not loading the deleted one's sound";
    while (runner.pending() != 0)
        runner.runAll();

    EXPECT_EQ(made.getSoundfileValue().get(), "");
    EXPECT_EQ(made.getAudioCache(), nullptr);
    EXPECT_TRUE(env.room.getSamples().empty());
    // The step already run had written the copy, so equal paths mean that the cancelled import
    // took it away again.
    EXPECT_EQ(pathsIn(*env.files), before);
    EXPECT_FALSE(told) << "a cancelled import refuses nothing";
}

// The key changed while a dropped sound loads, before or after any of its
// steps: the dry file lands under the name of the key the gesture has now,
// so the save keeps it and the next opening reads it instead of making it.
TEST_F(SoundfileImporterTest, AKeyChangedWhileTheSoundLoadsNamesItsDryFileForTheNewKey) {
    const auto saver = storageFactory().createRoomSaver(env.appData(), env.room, env.roomInUse);
    // The key changes before the copy, after the copy, or after the dry file was written under a
    // pending name made for the old key.
    for (const int stepsBefore : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(stepsBefore) + " steps before the key changed");
        // Keys go from 40, 41 and 42 to 100, 101 and 102, so they stay within the MIDI range and
        // never meet those of another pass.
        const int key = 40 + stepsBefore;
        Gesture& gesture = env.add("G" + std::to_string(stepsBefore), key);
        test::QueuedWork runner;
        GestureLoadStates loadStates;
        importer = backgroundImporter(runner, loadStates);
        std::optional<std::string> told;
        importer->importInBackground(gesture, "/music/Wind.aif", 96000.0f, 2,
                                     [&told](const std::string& cause) { told = cause; });
        for (int step = 0; step < stepsBefore; ++step)
            runner.runAll();
        gesture.getKeyValue().set(key + 60);
        while (runner.pending() != 0)
            runner.runAll();

        ASSERT_EQ(told, std::optional<std::string>(""));
        const std::string stored = gesture.getSoundfileValue().get();
        ASSERT_FALSE(stored.empty());
        EXPECT_FALSE(
            env.files->exists(env.dryPath(env.fileNames.makeDryFileName(stored, key, 0, 1, 0, 0))));
        ASSERT_TRUE(saver->save());
        EXPECT_TRUE(env.files->isFile(env.dryPath(env.dryNameOf(gesture))));
        EXPECT_FALSE(env.files->exists(recordPath()));

        // Its state is kept to count the cuts made by the opening. If the dry file had landed
        // under any other name, the opening would have to cut it again from the sample.
        auto trimmer = std::make_unique<test::FakeAudioTrimmer>(env.files);
        const auto rebuilds = trimmer->state();
        env.reopen(std::move(trimmer));
        // Earlier passes leave their gestures in the room, so the one under test is the last.
        const Gesture& opened = env.room.getGesture(env.room.getNumGesture() - 1);
        EXPECT_EQ(opened.getSoundfileValue().get(), stored);
        EXPECT_NE(opened.getAudioCache(), nullptr);
        EXPECT_TRUE(rebuilds->calls.empty()) << "the dry file is read, not made again";
    }
}

// A process killed around the write of room.json that lets a sample go (its
// gesture's sound replaced by an import, or the gesture deleted): before it,
// the room opens with that sample; after it, the opening removes it, and
// nothing the user put into the folder.
TEST_F(SoundfileImporterTest, AKillAroundTheSaveThatLetsASampleGoLeavesItOnlyWhileANamedOne) {
    env.files->writeText(env.samplePath("user.wav"), "the user's own");
    auto moments = std::make_shared<RoomJsonWatchingDirectory::Moments>();
    // The saver writes through the watching directory while the importer uses the plain one; both
    // work on the same fake files.
    const auto saver = storageFactory().createRoomSaver(
        std::make_unique<RoomJsonWatchingDirectory>(env.files, moments), env.room, env.roomInUse);
    env.add("Kept", 61);
    ASSERT_TRUE(importer->import(env.room.getGesture(0), "/music/Gong.aiff", 48000.0f, 1));
    const std::string kept = env.room.getGesture(0).getSoundfileValue().get();

    for (const std::string how : {"replaced", "deleted"}) {
        SCOPED_TRACE(how);
        // The count before adding is the new gesture's index: 1 in the first pass and, since the
        // room reopened last still has the replaced gesture, 2 in the second. The keys follow as
        // 71 and 72.
        const std::size_t index = env.room.getNumGesture();
        Gesture& gesture = env.add(how, 70 + static_cast<int>(index));
        ASSERT_TRUE(importer->import(gesture, "/music/Bell.WAV", 48000.0f, 2));
        const std::string old = gesture.getSoundfileValue().get();
        // This save makes the room.json on disk name the sample and clears the import record, so
        // what follows concerns a sound that was properly kept.
        ASSERT_TRUE(saver->save());
        ASSERT_FALSE(env.files->exists(recordPath()));
        if (how == "replaced")
            ASSERT_TRUE(importer->import(gesture, "/music/Gong.aiff", 48000.0f, 1));
        else {
            // As the delete button does it: the sample goes with its last user.
            env.room.removeGesture(index);
            env.room.removeSample(old);
        }
        // The watched moments now belong to this write, the one whose room.json no longer names
        // the sample.
        ASSERT_TRUE(saver->save());
        ASSERT_FALSE(env.files->exists(env.samplePath(old)));

        for (const bool written : {false, true}) {
            SCOPED_TRACE(written ? "killed after the write" : "killed before the write");
            *env.files = written ? *moments->afterWrite : *moments->beforeWrite;
            // The sample is present on both sides of the write, because the saver deletes it
            // afterwards. The difference checked below is therefore the work of the opening.
            ASSERT_TRUE(env.files->isFile(env.samplePath(old)));
            env.reopen();

            ASSERT_EQ(env.room.getUuidValue().get(), std::string(env.uuid));
            EXPECT_EQ(env.files->isFile(env.samplePath(old)), !written);
            EXPECT_EQ(env.room.findSample(old) != nullptr, !written);
            EXPECT_TRUE(env.files->isFile(env.samplePath(kept)));
            EXPECT_TRUE(env.files->isFile(env.samplePath("user.wav")));
            EXPECT_FALSE(env.files->exists(recordPath()));
        }
    }
}

} // namespace
} // namespace tk::qel::core
