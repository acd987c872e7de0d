/*
 * Runs the room catalog, name registry, creator, loader, saver and the report on unopened rooms
 * against an in-memory file system, then checks both the open room and the files left on disk.
 * Each service gets a directory object of its own over the same file system, and the rooms share
 * one JSON store, so what one service writes another can read back. Failures are armed on the
 * recorded state of a directory, which exists only once its service has been made. Whether another
 * instance holds the room reaches loader and saver as a shared flag, which decides if they may
 * write or delete.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/model/app/AppState.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomSettings.h"
#include "core/model/room/RoomState.h"
#include "core/model/sound/AudioClip.h"
#include "core/presets/IRoomPresetCatalog.h"
#include "core/presets/RoomPresetSettings.h"
#include "core/presets/RoomProperties.h"
#include "core/presets/RoomSizePreset.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/GestureDryFileName.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomCreator.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomNameRegistry.h"
#include "core/storage/IRoomSaver.h"
#include "core/storage/JsonConverter.h"
#include "core/storage/JsonValue.h"
#include "core/storage/PendingImportFiles.h"
#include "core/storage/RoomLoader.h"
#include "core/storage/UnopenedRoom.h"
#include "core/values/ISynchronizer.h"
#include "core/values/Value.h"
#include "support/RecordingValueListener.h"
#include "support/core/Clips.h"
#include "support/core/NewRoomSettings.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/platform/FakeFileSystem.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/platform/FakeRoomLock.h"

namespace tk::qel::core {
namespace {

using test::FakeAppDataDirectory;
using test::FakeFileSystem;
using test::FakeJsonSerializer;
using test::joinPath;

const std::string roomA = "0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a";
const std::string roomB = "6d2f9a70-2c1b-4e3a-9f8e-7a6b5c4d3e2f";
const std::string roomC = "9a8b7c6d-5e4f-4a3b-b2c1-d0e9f8a7b6c5";

// The level is what a test reads back to tell which file a gesture's clip came from.
AudioClip makeClip(float value) {
    return test::constantClip(1, 3, value);
}

// Room folders in an in-memory file system, with one JSON store shared by
// every room and service of the test, so what one writes another parses.
class RoomStorageTest : public testing::Test {
protected:
    // The service takes ownership of the directory, so its state is recorded here first.
    // directoryStates.back() is therefore the directory of the service made last; making another
    // service, even a catalog, moves it on.
    std::unique_ptr<FakeAppDataDirectory> directory() {
        auto made = std::make_unique<FakeAppDataDirectory>(fileSystem);
        directoryStates.push_back(made->state());
        return made;
    }
    std::unique_ptr<Room> makeRoom() { return std::make_unique<Room>(json.share()); }

    std::string folder(const std::string& uuid) {
        return joinPath(FakeAppDataDirectory::defaultRoot, uuid);
    }
    std::string fileIn(const std::string& uuid, const std::string& sub, const std::string& name) {
        return joinPath(joinPath(folder(uuid), sub), name);
    }

    // Writes a room folder holding `source`'s room.json.
    void writeRoom(const std::string& uuid, const Room& source) {
        fileSystem->makeFolders(folder(uuid));
        fileSystem->writeText(joinPath(folder(uuid), "room.json"), source.toJson());
    }
    // The source room gets no identifier: the catalog takes the identifier from the folder name
    // and only the name from room.json.
    void writeNamedRoom(const std::string& uuid, const std::string& name) {
        auto source = makeRoom();
        source->getNameValue().set(name);
        writeRoom(uuid, *source);
    }
    // A room.json whose top level is the given value.
    void writeRoomJson(const std::string& uuid, const JsonValue& value) {
        // The text is just a key that the JSON store is told to parse into the given value. This
        // lets a test plant content that a Room would not write itself, such as a name that is a
        // number.
        const std::string text = "planted:" + uuid;
        json.setParseResult(text, value);
        fileSystem->makeFolders(folder(uuid));
        fileSystem->writeText(joinPath(folder(uuid), "room.json"), text);
    }

    // Makes a new catalog, and with it a new entry in directoryStates, on each call. A test that
    // still has to arm or clear a failure through back() must do so before it lists rooms.
    std::unique_ptr<IRoomCatalog> catalog() {
        return factory.createRoomCatalog(directory(), json.share());
    }

    // Shared because directories, decoders and trimmers hold it too. A test may put a new one here
    // to start from an empty disk, but services made earlier keep the old one.
    std::shared_ptr<FakeFileSystem> fileSystem = std::make_shared<FakeFileSystem>();
    FakeJsonSerializer json;
    const IStorageFactory& factory = storageFactory();
    std::vector<std::shared_ptr<FakeAppDataDirectory::State>> directoryStates;
};

TEST_F(RoomStorageTest, AnEmptyRootListsNoRoomsAndLeavesEveryNameFree) {
    EXPECT_TRUE(catalog()->list().empty());
    EXPECT_EQ(factory.createRoomNameRegistry(catalog())->makeFreeName("My First Room"),
              "My First Room");
}

// No case folding and no locale: 'B' is byte 66, 'a' is 97 and 'b' is 98, so the order is B, a, b.
// The identifiers play no part in the order here, as the names all differ.
TEST_F(RoomStorageTest, RoomsAreListedByNameByteForByte) {
    writeNamedRoom(roomA, "b");
    writeNamedRoom(roomB, "B");
    writeNamedRoom(roomC, "a");
    EXPECT_EQ(catalog()->list(),
              (std::vector<RoomEntry>{{roomB, "B"}, {roomC, "a"}, {roomA, "b"}}));
}

TEST_F(RoomStorageTest, OnlyFoldersNamedByAnIdentifierWithAReadableTextNameAreListed) {
    writeRoomJson(roomA, JsonValue(JsonValue::Object{{"name", JsonValue(5)}}));
    // Listed even though its gestures member is a string: the catalog needs a readable object with
    // a text name, not a whole valid room.
    writeRoomJson(roomB, JsonValue(JsonValue::Object{{"name", JsonValue("Hall")},
                                                     {"gestures", JsonValue("x")}}));
    fileSystem->makeFolders(folder(roomC)); // no room.json
    // Its room.json is fine, so the folder name alone keeps it out of the list.
    writeNamedRoom("backup", "Backup");
    const std::string broken = "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f";
    fileSystem->makeFolders(folder(broken));
    fileSystem->writeText(joinPath(folder(broken), "room.json"), "{ not json");
    EXPECT_EQ(catalog()->list(), (std::vector<RoomEntry>{{roomB, "Hall"}}));
}

TEST_F(RoomStorageTest, FreeNamesNumberTheStemOfATakenBase) {
    writeNamedRoom(roomA, "Studio");
    writeNamedRoom(roomB, "Studio (2)");
    writeNamedRoom(roomC, " (2)");
    writeNamedRoom("1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f", "Studio (x)");
    const auto registry = factory.createRoomNameRegistry(catalog());
    // A base that is taken loses a trailing number in brackets, and the remaining stem is numbered
    // from 2 up to the first free name. "Studio (2)" becomes "Studio", where 2 is taken, so 3 is
    // used. For " (2)" the stem is empty, giving " (3)". "(x)" is no number and stays part of the
    // stem. A free base such as "Hall" comes back unchanged.
    const struct {
        const char* base;
        const char* expected;
    } cases[] = {
        {"Studio", "Studio (3)"}, {"Studio (2)", "Studio (3)"},
        {" (2)", " (3)"},         {"Studio (x)", "Studio (x) (2)"},
        {"Hall", "Hall"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry->makeFreeName(c.base), c.expected) << c.base;
}

// The second argument names a room whose own name is to be ignored, as when a room is checked
// against its current name. Excepting roomB does not help here, because it is roomA that holds
// "Studio". The match is case sensitive.
TEST_F(RoomStorageTest, TheExceptedRoomsOwnNameDoesNotCountAsTaken) {
    writeNamedRoom(roomA, "Studio");
    const auto registry = factory.createRoomNameRegistry(catalog());
    EXPECT_TRUE(registry->isTaken("Studio", std::nullopt));
    EXPECT_FALSE(registry->isTaken("Studio", roomA));
    EXPECT_TRUE(registry->isTaken("Studio", roomB));
    EXPECT_FALSE(registry->isTaken("studio", std::nullopt));
}

class RoomCreatorTest : public RoomStorageTest {
protected:
    // The open room starts with an identifier, a name, a gesture and a gain that a new room would
    // not have, so both a leftover after a creation and a change after a failed one can be seen.
    RoomCreatorTest() {
        room->getUuidValue().set(roomA);
        room->getNameValue().set("Old");
        room->addGesture("g", 60);
        room->getMasterGainValue().set(-6.0f);
    }

    // The creator works on the fixture's room by reference: a successful create replaces the
    // content of that same object, so the tests go on reading `room`.
    std::unique_ptr<IRoomCreator> creator() {
        return factory.createRoomCreator(directory(), json.share(), *room);
    }

    std::unique_ptr<Room> room = makeRoom();
};

TEST_F(RoomCreatorTest, CreatingWritesTheNewRoomAndOpensItLast) {
    // Optional so that a listener that was never called differs from one that saw no gestures.
    std::optional<std::size_t> gesturesWhenOpened;
    std::string nameWhenOpened;
    test::RecordingValueListener<std::optional<std::string>> uuidListener;
    // Looks at the room at the very moment its identifier changes. Whoever reacts to the
    // identifier must find the new room complete, so the gestures and the name have to be replaced
    // before the identifier is set.
    uuidListener.onChange = [&](const std::optional<std::string>&) {
        gesturesWhenOpened = room->getNumGesture();
        nameWhenOpened = room->getNameValue().get();
    };
    room->getUuidValue().addListener(&uuidListener);
    ASSERT_TRUE(creator()->create("Booth One"));
    // The listener is local and the room belongs to the fixture, so it is taken off before it goes
    // out of scope.
    room->getUuidValue().removeListener(&uuidListener);

    const auto uuid = room->getUuidValue().get();
    ASSERT_TRUE(uuid);
    EXPECT_NE(*uuid, roomA);
    EXPECT_EQ(gesturesWhenOpened, 0u);
    EXPECT_EQ(nameWhenOpened, "Booth One");
    // These numbers have to agree with the Studio preset, against which the next test checks the
    // same kind of new room.
    EXPECT_EQ(room->getWidthValue().get(), 6.0f);
    EXPECT_EQ(room->getHeightValue().get(), 3.0f);
    EXPECT_EQ(room->getDepthValue().get(), 5.0f);
    EXPECT_EQ(room->getAbsorptionValue().get(), 0.85f);
    EXPECT_EQ(room->getRT60Value().get(), 0.3f);
    EXPECT_EQ(room->getMasterGainValue().get(), kMasterGain.initial);

    // The file holds exactly what the opened room would write.
    const JsonConverter converter(json.share());
    const test::FakeFile* file = fileSystem->file(joinPath(folder(*uuid), "room.json"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(converter.fromJson(file->text), converter.fromJson(room->toJson()));
    EXPECT_EQ(catalog()->list(), (std::vector<RoomEntry>{{*uuid, "Booth One"}}));
}

// Walks the declarations, so that a room setting added later is checked
// too: each is the name, a property of the Studio preset, or its initial
// value, in the open room and in its room.json, whatever the room held.
TEST_F(RoomCreatorTest, EveryRoomSettingOfTheNewRoomIsItsNameAPresetValueOrItsInitialValue) {
    const auto preset =
        modelFactory().createRoomPresetCatalog()->settingsFor(RoomSizePreset::Studio);
    ASSERT_TRUE(preset.has_value());
    const RoomProperties studio = roomPropertiesOf(*preset);
    // Has to come before create: a setting that create forgot could otherwise pass by already
    // holding the expected value.
    test::moveEveryRoomSettingAway(*room, "Booth", studio);
    ASSERT_TRUE(creator()->create("Booth"));

    test::expectNewRoomSettings(*room, "Booth", studio);
    const test::FakeFile* file =
        fileSystem->file(joinPath(folder(*room->getUuidValue().get()), "room.json"));
    ASSERT_NE(file, nullptr);
    const auto stored = JsonConverter(json.share()).fromJson(file->text);
    ASSERT_TRUE(stored.has_value());
    // The same check runs on the room read back from the file, so a setting that is reset in
    // memory but not stored is caught too.
    test::expectNewRoomSettings(*stored, "Booth", studio);
}

TEST_F(RoomCreatorTest, AFailedCreationLeavesTheOpenRoomAndTheFoldersAsTheyWere) {
    // Either step may fail. When the write fails, the empty root checked at the end shows that no
    // folder made for the new room stays behind.
    for (const char* failing : {"createSubdirectory", "writeFile"}) {
        auto made = creator();
        // The failure is armed after creator() has run, since the state belongs to the directory
        // made inside it. Each pass makes a new creator and so starts without the failure of the
        // pass before.
        directoryStates.back()->failingOperations.insert(failing);
        EXPECT_FALSE(made->create("New")) << failing;
        EXPECT_EQ(room->getUuidValue().get(), roomA) << failing;
        EXPECT_EQ(room->getNameValue().get(), "Old") << failing;
        EXPECT_EQ(room->getNumGesture(), 1u) << failing;
        EXPECT_EQ(room->getMasterGainValue().get(), -6.0f) << failing;
        // The fixture does not set a width, and 6 is what a successful creation gives, so any
        // other value shows that the new settings were not applied.
        EXPECT_NE(room->getWidthValue().get(), 6.0f) << failing;
        EXPECT_TRUE(fileSystem->folderNames(FakeAppDataDirectory::defaultRoot).empty()) << failing;
    }
}

// A room folder on disk with two gestures that have sounds (their dry files
// present) and one without, and an instance that loads it.
class RoomLoaderTest : public RoomStorageTest {
protected:
    // Builds roomB on disk from a separate source room, then gives the open room another
    // identifier, name and gesture count. Gestures 0 and 2 have sounds and gesture 1 has none, so
    // a loader that matched clips to gestures by counting files would be found out.
    RoomLoaderTest() {
        auto source = makeRoom();
        source->getNameValue().set("Stored");
        source->getWidthValue().set(8.0f);
        source->addGesture("with sound", 60);
        source->addGesture("silent", 61);
        source->addGesture("second sound", 62);
        source->getGesture(0).getSoundfileValue().set("a.wav");
        source->getGesture(2).getSoundfileValue().set("b.wav");
        source->getGesture(2).getSegment().getTrimEndValue().set(0.5f);
        writeRoom(roomB, *source);
        // A dry file's name is derived from the sample, key, trim and fades, so it is computed
        // from the same gesture values that were stored; any difference would make the loader look
        // for another file. The levels tell the clips apart: index 0 gives 0.1 and index 2 gives
        // 0.3.
        for (const std::size_t index : {std::size_t{0}, std::size_t{2}}) {
            const Gesture& gesture = source->getGesture(index);
            const Segment& segment = gesture.getSegment();
            fileSystem->writeAudio(
                fileIn(roomB, "dry",
                       names.makeDryFileName(
                           gesture.getSoundfileValue().get(), gesture.getKeyValue().get(),
                           segment.getTrimStartValue().get(), segment.getTrimEndValue().get(),
                           segment.getFadeInValue().get(), segment.getFadeOutValue().get())),
                makeClip(0.1f * static_cast<float>(index + 1)));
            // The name of a render depends on the room as well as on the gesture, so it must be
            // computed after the last change to the source room.
            validRenders.push_back(names.makeBinauralizedFileName(gesture, *source));
            fileSystem->writeAudio(fileIn(roomB, "binauralized", validRenders.back()),
                                   makeClip(0.5f));
        }
        // No gesture yields this name, which makes it the orphan that a load may delete.
        fileSystem->writeAudio(fileIn(roomB, "binauralized", "0000000000000000.wav"),
                               makeClip(0.5f));

        room->getUuidValue().set(roomA);
        room->getNameValue().set("Open");
        room->addGesture("open gesture", 10);
    }

    // The decoder is moved into the loader, so its state is kept first for counting decodes later.
    // The in-use flag is handed over as a value the loader can read during the load, not as a
    // fixed answer.
    std::unique_ptr<IRoomLoader> loader() {
        auto decoder = std::make_unique<test::FakeAudioDecoder>(fileSystem);
        decoderState = decoder->state();
        return factory.createRoomLoader(directory(), std::move(decoder), *room,
                                        appState.getRoomInUseValue());
    }

    // Has to produce the same names as the loader under test; the constructor uses it to place the
    // files the loader will look for.
    FileNameGenerator names;
    std::vector<std::string> validRenders;
    AppState appState{valueFactory()};
    std::unique_ptr<Room> room = makeRoom();
    std::shared_ptr<test::FakeAudioDecoder::State> decoderState;
};

TEST_F(RoomLoaderTest, LoadingOpensTheRoomGivesGesturesTheirDryClipsAndDeletesOrphanRenders) {
    // The dry clips are read back by level, 0.1 and 0.3, which also shows that the silent gesture
    // between them did not shift the clips.
    loader()->load(roomB);
    EXPECT_EQ(room->getUuidValue().get(), roomB);
    EXPECT_EQ(room->getNameValue().get(), "Stored");
    ASSERT_EQ(room->getNumGesture(), 3u);
    ASSERT_NE(room->getGesture(0).getAudioCache(), nullptr);
    EXPECT_EQ(room->getGesture(0).getAudioCache()->getChannel(0)[0], 0.1f);
    EXPECT_EQ(room->getGesture(1).getAudioCache(), nullptr);
    ASSERT_NE(room->getGesture(2).getAudioCache(), nullptr);
    EXPECT_EQ(room->getGesture(2).getAudioCache()->getChannel(0)[0], 0.3f);
    // Renders are left to the render synchronizers.
    EXPECT_EQ(decoderState->decodedPaths.size(), 2u);

    // The renders were noted in gesture order, while whole lists are compared here, so the order
    // has to be brought into line first.
    std::vector<std::string> expected = validRenders;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fileSystem->fileNames(joinPath(folder(roomB), "binauralized")), expected);
}

// Which gesture loses its file depends on how the generated names sort, so the test counts clips
// instead of expecting a certain gesture to be silent.
TEST_F(RoomLoaderTest, AMissingDryFileLeavesThatGestureWithoutADryClipAndDeletesNothingInDry) {
    const std::string dryFolder = joinPath(folder(roomB), "dry");
    const auto dryFiles = fileSystem->fileNames(dryFolder);
    fileSystem->removeFile(joinPath(dryFolder, dryFiles.front()));
    loader()->load(roomB);
    const int withClips = (room->getGesture(0).getAudioCache() != nullptr ? 1 : 0) +
                          (room->getGesture(2).getAudioCache() != nullptr ? 1 : 0);
    EXPECT_EQ(withClips, 1);
    EXPECT_EQ(fileSystem->fileNames(dryFolder).size(), 1u);
}

TEST_F(RoomLoaderTest, AFailedLoadLeavesTheOpenRoomAndItsIdentifierAsTheyWere) {
    fileSystem->makeFolders(folder(roomC)); // no room.json
    const std::string broken = "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f";
    fileSystem->makeFolders(folder(broken));
    fileSystem->writeText(joinPath(folder(broken), "room.json"), "{ not json");
    // This folder holds a readable room, so only its name can be the reason for the refusal.
    writeNamedRoom("not-an-identifier", "Elsewhere");

    // Covers a folder without room.json, one whose room.json does not parse, a name that is no
    // identifier, and a path that would climb out of the root. The open room must survive all of
    // them, as nothing is reloaded between the passes.
    for (const std::string& uuid :
         {roomC, broken, std::string("not-an-identifier"), std::string("../") + roomB}) {
        loader()->load(uuid);
        EXPECT_EQ(room->getUuidValue().get(), roomA) << uuid;
        EXPECT_EQ(room->getNameValue().get(), "Open") << uuid;
        ASSERT_EQ(room->getNumGesture(), 1u) << uuid;
    }
}

// Temporary files that writes killed in the middle left behind go when the
// room opens, but only in a room this instance holds.
TEST_F(RoomLoaderTest, OpeningARoomThisInstanceHoldsRemovesItsStaleTemporaryFiles) {
    loader()->load(roomB);
    EXPECT_EQ(directoryStates.back()->cleanedRooms, std::vector<std::string>{roomB});

    auto registry = std::make_shared<test::FakeRoomLockRegistry>();
    registry->claimed.insert(roomC);
    // Ties the in-use flag to the open room's identifier: when the load sets roomC, the
    // synchronizer finds it claimed in the registry and raises the flag. The loader therefore has
    // to read the flag after setting the identifier and before it cleans up. The object must stay
    // alive through the load.
    const auto claim = synchronizerFactory().createRoomClaimSynchronizer(
        std::make_unique<test::FakeRoomLock>(registry), room->getUuidValue(),
        appState.getRoomInUseValue());
    writeNamedRoom(roomC, "Held elsewhere");
    loader()->load(roomC);
    // Without this check an empty list below could also mean that the claim had not been noticed.
    ASSERT_TRUE(appState.getRoomInUseValue().get());
    // back() is now the second loader's directory, so the cleaning of roomB recorded earlier does
    // not show here.
    EXPECT_TRUE(directoryStates.back()->cleanedRooms.empty());
}

TEST_F(RoomLoaderTest, ARoomHeldByAnotherInstanceIsLoadedButNothingInItIsDeleted) {
    auto registry = std::make_shared<test::FakeRoomLockRegistry>();
    registry->claimed.insert(roomB);
    const auto claim = synchronizerFactory().createRoomClaimSynchronizer(
        std::make_unique<test::FakeRoomLock>(registry), room->getUuidValue(),
        appState.getRoomInUseValue());

    // The flag turns true only during this call, because roomA, open until now, is not in the
    // registry. A loader that looked at the flag before setting the identifier would delete the
    // orphan.
    loader()->load(roomB);
    EXPECT_TRUE(appState.getRoomInUseValue().get());
    EXPECT_EQ(room->getUuidValue().get(), roomB);
    EXPECT_NE(room->getGesture(0).getAudioCache(), nullptr);
    // Two valid renders and the orphan: in a room held elsewhere the orphan stays.
    EXPECT_EQ(fileSystem->fileNames(joinPath(folder(roomB), "binauralized")).size(), 3u);
}

class RoomSaverTest : public RoomStorageTest {
protected:
    std::unique_ptr<IRoomSaver> saver() {
        // The in-use flag is a plain value of the fixture here, so a test sets it directly and
        // needs no lock or claim.
        return factory.createRoomSaver(directory(), *room, roomInUse);
    }

    std::unique_ptr<Room> room = makeRoom();
    Value<bool> roomInUse{false};
};

// A room from makeRoom has no identifier and so no folder to be saved into; the save reports false
// and creates nothing.
TEST_F(RoomSaverTest, SavingWithoutAnOpenRoomWritesNothing) {
    EXPECT_FALSE(saver()->save());
    EXPECT_TRUE(fileSystem->files.empty());
}

TEST_F(RoomSaverTest, SavingWritesTheRoomUnlessAnotherInstanceHoldsItOrTheWriteFails) {
    fileSystem->makeFolders(folder(roomA));
    room->getUuidValue().set(roomA);
    room->getNameValue().set("Saved");
    const std::string roomFile = joinPath(folder(roomA), "room.json");

    roomInUse.set(true);
    EXPECT_FALSE(saver()->save());
    EXPECT_EQ(fileSystem->file(roomFile), nullptr);

    roomInUse.set(false);
    // Made before the failure is armed, so that back() is its own directory.
    auto failing = saver();
    directoryStates.back()->failingOperations.insert("writeFile");
    EXPECT_FALSE(failing->save());
    EXPECT_EQ(fileSystem->file(roomFile), nullptr);

    // This call makes a saver with a fresh directory, so the failure armed above does not reach
    // it.
    EXPECT_TRUE(saver()->save());
    ASSERT_NE(fileSystem->file(roomFile), nullptr);
    EXPECT_EQ(catalog()->list(), (std::vector<RoomEntry>{{roomA, "Saved"}}));
}

// The file on disk is read before the first write into a room: text that
// does not read as a room is never replaced, however often the save is
// tried.
TEST_F(RoomSaverTest, ARoomJsonThatDoesNotReadIsNeverOverwritten) {
    const std::string roomFile = joinPath(folder(roomA), "room.json");
    room->getUuidValue().set(roomA);
    // Three ways not to read as a room: text that does not parse, an empty file, and valid JSON
    // whose top level is an array.
    for (const std::string text : {"{ not json", "", "planted:array"}) {
        SCOPED_TRACE(text);
        json.setParseResult("planted:array", JsonValue(JsonValue::Array{JsonValue(1)}));
        fileSystem->makeFolders(folder(roomA));
        fileSystem->writeText(roomFile, text);
        const auto roomSaver = saver();
        EXPECT_FALSE(roomSaver->save());
        // The same saver tries again because a first refusal must not count as having read the
        // file; otherwise the second save would overwrite it.
        EXPECT_FALSE(roomSaver->save());
        EXPECT_EQ(fileSystem->file(roomFile)->text, text);
        // Refusing also means making no backup, since the file itself stays in place.
        EXPECT_EQ(fileSystem->fileNames(folder(roomA)), (std::vector<std::string>{"room.json"}));
    }
}

TEST_F(RoomSaverTest, AFileReadOnlyWithRepairsIsCopiedAsideOnceBeforeTheFirstWrite) {
    const std::string roomFile = joinPath(folder(roomA), "room.json");
    // An unknown member: reading drops it, so writing back would lose it.
    writeRoomJson(roomA, JsonValue(JsonValue::Object{{"name", "Kept"}, {"future", 1}}));
    const std::string original = fileSystem->file(roomFile)->text;
    room->getUuidValue().set(roomA);

    // One saver does both saves: the copy belongs to its first write, and by the second save the
    // file on disk is its own output with nothing left to repair.
    const auto roomSaver = saver();
    EXPECT_TRUE(roomSaver->save());
    ASSERT_NE(fileSystem->file(joinPath(folder(roomA), "room.json.bak")), nullptr);
    EXPECT_EQ(fileSystem->file(joinPath(folder(roomA), "room.json.bak"))->text, original);
    EXPECT_NE(fileSystem->file(roomFile)->text, original);
    EXPECT_TRUE(roomSaver->save());
    EXPECT_EQ(fileSystem->fileNames(folder(roomA)),
              (std::vector<std::string>{"room.json", "room.json.bak"}));

    // A later session meets a repaired file again: the first copy is kept and
    // the next number is taken.
    writeRoomJson(roomA, JsonValue(JsonValue::Object{{"name", "Again"}, {"future", 2}}));
    const std::string second = fileSystem->file(roomFile)->text;
    // The numbering has no 1: the first copy ends in .bak and the next in .bak2. Reusing .bak
    // would destroy the older copy.
    EXPECT_TRUE(saver()->save());
    EXPECT_EQ(fileSystem->file(joinPath(folder(roomA), "room.json.bak"))->text, original);
    EXPECT_EQ(fileSystem->file(joinPath(folder(roomA), "room.json.bak2"))->text, second);
}

TEST_F(RoomSaverTest, NoWriteHappensWhenTheCopyAsideFails) {
    const std::string roomFile = joinPath(folder(roomA), "room.json");
    writeRoomJson(roomA, JsonValue(JsonValue::Object{{"future", 1}}));
    const std::string original = fileSystem->file(roomFile)->text;
    room->getUuidValue().set(roomA);
    const auto roomSaver = saver();
    // The copy is what protects the dropped member, so when it fails the write must not follow,
    // even though writing itself would work.
    directoryStates.back()->failingOperations.insert("copyFileAside");
    EXPECT_FALSE(roomSaver->save());
    EXPECT_EQ(fileSystem->file(roomFile)->text, original);
    // Retried on the next save.
    directoryStates.back()->failingOperations.clear();
    // The failed attempt must not be remembered as done, or this save would replace the file
    // without a copy.
    EXPECT_TRUE(roomSaver->save());
    EXPECT_EQ(fileSystem->file(joinPath(folder(roomA), "room.json.bak"))->text, original);
}

TEST_F(RoomSaverTest, ASaveIntoARoomWhoseFolderVanishedMakesTheFolderAgain) {
    fileSystem->makeFolders(folder(roomA));
    room->getUuidValue().set(roomA);
    room->getNameValue().set("In memory");
    const auto roomSaver = saver();
    EXPECT_TRUE(roomSaver->save());
    // The folder goes after a successful save, so the saver has already finished its first-write
    // check and must still cope with finding neither folder nor file.
    fileSystem->removeTree(folder(roomA));
    ASSERT_FALSE(fileSystem->isFolder(folder(roomA)));
    EXPECT_TRUE(roomSaver->save());
    EXPECT_EQ(catalog()->list(), (std::vector<RoomEntry>{{roomA, "In memory"}}));
}

// Files a change left unnamed (a deleted gesture's sample and dry file, a
// retrimmed gesture's old dry file) go only once a room.json that no longer
// names them is on disk; a failed write deletes nothing, and what the room
// names stays.
TEST_F(RoomSaverTest, FilesTheRoomNoLongerNamesAreDeletedOnlyAfterAWrite) {
    fileSystem->makeFolders(folder(roomA));
    room->getUuidValue().set(roomA);
    room->addGesture("kept", 60);
    room->getGesture(0).getSoundfileValue().set("kept.wav");
    // A sample record that no gesture uses still names its file, so that file has to survive the
    // clean-up.
    room->addSample(Sample{"kept", 48000.0f, "unused-record.wav", 1});
    const FileNameGenerator names;
    const std::string keptDry = gestureDryFileName(names, room->getGesture(0));
    for (const std::string name : {"kept.wav", "unused-record.wav", "deleted.wav", "mine.wav"})
        fileSystem->writeAudio(fileIn(roomA, "samples", name), makeClip(0.5f));
    // The open room lets go of the sample of a gesture the savers saw;
    // "mine.wav" is a file the user put there, named by no room.
    room->addGesture("gone", 61);
    room->getGesture(1).getSoundfileValue().set("deleted.wav");
    // Both savers are made while gesture 1 still names "deleted.wav", because in the samples
    // folder a file goes only if the room was seen to name it earlier. That is what separates it
    // from "mine.wav".
    auto failing = saver();
    auto writing = saver();
    // Has to come after the savers are made and before either saves, so that the next written
    // room.json is the first without the gesture.
    room->removeGesture(1);
    // A dry file that work of this process still writes (an import, a trim)
    // is kept; one of an import that never ended is not.
    const std::string importing = pendingImportName("importing-dry.wav");
    // The in-flight record is kept by room and file name, outside any saver, which is how savers
    // already made come to know of it.
    noteFileInFlight(roomA, importing);
    // The dry folder follows a stricter rule than samples: "deleted-dry.wav" was never named by
    // the room and still goes. What stays is a file a gesture names or one noted as in flight. Of
    // the two pending import names only the noted one survives.
    for (const std::string& name : {keptDry, std::string("deleted-dry.wav"), importing,
                                    pendingImportName("left-behind-dry.wav")})
        fileSystem->writeAudio(fileIn(roomA, "dry", name), makeClip(0.5f));
    const auto allFiles = [this] {
        return std::make_pair(fileSystem->fileNames(joinPath(folder(roomA), "samples")),
                              fileSystem->fileNames(joinPath(folder(roomA), "dry")));
    };
    const auto before = allFiles();

    // The saver meant to fail was made second to last, so its directory is one before the end;
    // back() would arm the other one.
    directoryStates[directoryStates.size() - 2]->failingOperations.insert("writeFile");
    EXPECT_FALSE(failing->save());
    EXPECT_EQ(allFiles(), before);

    EXPECT_TRUE(writing->save());
    EXPECT_EQ(fileSystem->fileNames(joinPath(folder(roomA), "samples")),
              (std::vector<std::string>{"kept.wav", "mine.wav", "unused-record.wav"}));
    EXPECT_EQ(fileSystem->fileNames(joinPath(folder(roomA), "dry")),
              (std::vector<std::string>{importing, keptDry}));
    // The record outlives the fixture, so it is removed here to keep it from affecting later tests
    // in the same process.
    forgetFileInFlight(roomA, importing);
}

// With a fault value the saver says why a due save failed, in the words of
// the cause the system gave (a full disk and a read-only room.json were told
// alike), that it tries again by itself, and clears it once a save writes; a
// save that is not due leaves it alone.
TEST_F(RoomSaverTest, AFailedSaveSaysItsCauseAndTheNextWriteClearsIt) {
    struct Case {
        WriteFault fault;
        const char* cause;
    };
    const Case cases[] = {
        {WriteFault::DiskFull, "the disk is full"},
        {WriteFault::ReadOnlyFile, "its room.json is read-only"},
        {WriteFault::ReadOnlyDisk, "the disk holding the room is mounted read-only"},
        {WriteFault::NotPermitted, "QEL is not allowed to write its room.json or its folder"},
        {WriteFault::QuotaExceeded, "your disk quota is used up"},
    };
    fileSystem->makeFolders(folder(roomA));
    room->getNameValue().set("Hall");
    // Both values are declared before the saver that is given them, so they are destroyed after
    // it.
    Value<std::string> fault{""};
    Value<std::string> keptAside{""};
    auto reporting = factory.createRoomSaver(directory(), *room, roomInUse, fault, keptAside);
    // The room has no identifier yet, so no save is due: the result is false, but there is no
    // fault to tell.
    EXPECT_FALSE(reporting->save());
    EXPECT_EQ(fault.get(), "");

    room->getUuidValue().set(roomA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        directoryStates.back()->failingOperations.insert("writeFile");
        // The fault kind has an effect only while an operation is set to fail, which is why
        // clearing failingOperations below is enough to let the next save through.
        directoryStates.back()->writeFault = c.fault;
        EXPECT_FALSE(reporting->save());
        EXPECT_EQ(fault.get(), std::string("Room \"Hall\" was not saved: ") + c.cause +
                                   ". Its last saved state stays on disk and your edits stay open "
                                   "here; QEL tries again by itself every few seconds.");
        directoryStates.back()->failingOperations.clear();
        // A successful write between the rows empties the message, so each row starts clean and
        // its text cannot be left over from the row before.
        EXPECT_TRUE(reporting->save());
        EXPECT_EQ(fault.get(), "");
    }
    // Neither failed writes nor the saver's own successful ones count as a change from outside.
    EXPECT_EQ(keptAside.get(), "");
}

// A room.json changed outside QEL after this process last read or wrote it,
// whatever it now holds, is kept aside under the first free backup name and
// told once; the room as open here is written; the next save copies nothing
// more. Each text is planted after a save through the saver under test, and
// after a load without any save (where text that does not read is refused
// as before any first write).
TEST_F(RoomSaverTest, ARoomJsonChangedOutsideIsKeptAsideOnceAndToldBeforeItIsReplaced) {
    const std::string roomFile = joinPath(folder(roomA), "room.json");
    json.setParseResult("planted:repairable",
                        JsonValue(JsonValue::Object{{"name", "Hand"}, {"future", 1}}));
    json.setParseResult("planted:another room", JsonValue(JsonValue::Object{{"name", "Other"}}));
    struct Case {
        std::string text;
        bool reads;
    };
    const Case cases[] = {{"planted:another room", true},
                          {"planted:repairable", true},
                          {"{ damaged", false},
                          {"", false}};
    for (const bool afterLoad : {false, true}) {
        for (const auto& [text, reads] : cases) {
            SCOPED_TRACE(text + (afterLoad ? " (after a load)" : " (after a save)"));
            if (afterLoad && !reads)
                continue; // ARoomJsonThatDoesNotReadIsNeverOverwritten
            // Each case gets an empty disk, so .bak is always the first free backup name, and a
            // new room with no identifier until the load sets it.
            fileSystem = std::make_shared<FakeFileSystem>();
            writeNamedRoom(roomA, "Open");
            room = makeRoom();
            Value<std::string> fault{""};
            Value<std::string> keptAside{""};
            // Records each new message, so the test can tell a message told once from one told
            // again.
            test::RecordingValueListener<std::string> told;
            keptAside.addListener(&told);
            auto roomSaver =
                factory.createRoomSaver(directory(), *room, roomInUse, fault, keptAside);
            AppState appState{valueFactory()};
            // The loader is gone at the end of this statement, yet in the cases without a save a
            // later change is still noticed. What the load read therefore has to be remembered
            // outside the loader.
            factory
                .createRoomLoader(directory(), std::make_unique<test::FakeAudioDecoder>(fileSystem),
                                  *room, appState.getRoomInUseValue())
                ->load(roomA);
            ASSERT_EQ(room->getUuidValue().get(), roomA);
            // After this save the file is the saver's own text; without it the file is still the
            // one the load read. Both must serve as the known version to compare with.
            if (!afterLoad) {
                ASSERT_TRUE(roomSaver->save());
            }

            // Writes past the saver, straight into the file system, as another program would.
            fileSystem->writeText(roomFile, text);
            // The message below uses this name: it names the room as it is open here, not as the
            // planted file calls it.
            room->getNameValue().set("Edited here");
            EXPECT_TRUE(roomSaver->save()) << fault.get();
            ASSERT_NE(fileSystem->file(joinPath(folder(roomA), "room.json.bak")), nullptr);
            EXPECT_EQ(fileSystem->file(joinPath(folder(roomA), "room.json.bak"))->text, text);
            EXPECT_EQ(catalog()->list(), (std::vector<RoomEntry>{{roomA, "Edited here"}}));
            EXPECT_EQ(keptAside.get(),
                      "The room.json of room \"Edited here\" was changed outside QEL. That "
                      "version is kept as room.json.bak in the room's folder, and the room as it "
                      "is open here replaces it.");

            // Counting the recorded changes catches both a repeated message and a cleared one,
            // which comparing the text alone could miss in part.
            const auto toldBefore = told.values.size();
            room->getNameValue().set("Edited again");
            EXPECT_TRUE(roomSaver->save());
            EXPECT_EQ(told.values.size(), toldBefore) << "told once";
            EXPECT_EQ(fileSystem->fileNames(folder(roomA)),
                      (std::vector<std::string>{"room.json", "room.json.bak"}));
            // The listener goes out of scope before the value it listens to, so it is taken off
            // first.
            keptAside.removeListener(&told);
        }
    }
}

// Savers of one process share what they wrote: a second saver's write is no
// change made outside.
TEST_F(RoomSaverTest, AnotherSaverOfThisProcessWritingTheRoomKeepsNothingAside) {
    fileSystem->makeFolders(folder(roomA));
    room->getUuidValue().set(roomA);
    Value<std::string> fault{""};
    Value<std::string> keptAside{""};
    auto first = factory.createRoomSaver(directory(), *room, roomInUse, fault, keptAside);
    auto second = factory.createRoomSaver(directory(), *room, roomInUse, fault, keptAside);
    // The savers take turns with a new name each time, so from the second write on each one finds
    // text on disk that it did not write itself. Comparing with only its own last write would make
    // a saver take the other's text for an outside change.
    for (const char* name : {"one", "two", "three"}) {
        room->getNameValue().set(name);
        EXPECT_TRUE(first->save());
        room->getNameValue().set(std::string(name) + " again");
        EXPECT_TRUE(second->save());
    }
    EXPECT_EQ(fileSystem->fileNames(folder(roomA)), std::vector<std::string>{"room.json"});
    EXPECT_EQ(keptAside.get(), "");
}

// Keeping the outside version aside comes first: when that copy fails the
// file stays as it is, the save fails with the cause, and the next save
// tries the copy again.
TEST_F(RoomSaverTest, AnOutsideChangeThatCannotBeCopiedAsideIsNeitherReplacedNorLost) {
    const std::string roomFile = joinPath(folder(roomA), "room.json");
    fileSystem->makeFolders(folder(roomA));
    room->getUuidValue().set(roomA);
    room->getNameValue().set("Hall");
    Value<std::string> fault{""};
    Value<std::string> keptAside{""};
    auto roomSaver = factory.createRoomSaver(directory(), *room, roomInUse, fault, keptAside);
    // Makes the saver's own text the known version; without it, unreadable text planted afterwards
    // would be refused as before a first write, and no copy would be tried.
    ASSERT_TRUE(roomSaver->save());
    fileSystem->writeText(roomFile, "{ by hand");

    directoryStates.back()->failingOperations.insert("copyFileAside");
    EXPECT_FALSE(roomSaver->save());
    EXPECT_EQ(fileSystem->file(roomFile)->text, "{ by hand");
    // No fault kind is set here, so the expected cause is the one a fresh directory state reports.
    // The message also says that the copy failed, not the write.
    EXPECT_EQ(fault.get(),
              "Room \"Hall\" was not saved: its room.json was changed outside QEL and could not "
              "be copied aside before being replaced (the disk is full). Its last saved state "
              "stays on disk and your edits stay open here; QEL tries again by itself every few "
              "seconds.");
    // Nothing has been kept yet, so nothing may be told as kept.
    EXPECT_EQ(keptAside.get(), "");

    directoryStates.back()->failingOperations.clear();
    // The outside change has to be noticed again here: taking the hand-edited text as known after
    // the failed attempt would let this save replace it without a copy.
    EXPECT_TRUE(roomSaver->save());
    EXPECT_EQ(fileSystem->file(joinPath(folder(roomA), "room.json.bak"))->text, "{ by hand");
    EXPECT_NE(keptAside.get(), "");
}

class RoomLoaderRebuildTest : public RoomLoaderTest {
protected:
    // Uses the factory call that also takes a trimmer, whose state is kept before it is moved
    // away. The decoder's state is not kept, so the inherited decoderState stays null in tests
    // that use this loader.
    std::unique_ptr<IRoomLoader> rebuildingLoader() {
        auto trimmer = std::make_unique<test::FakeAudioTrimmer>(fileSystem);
        trimmerState = trimmer->state();
        return factory.createRoomLoader(directory(),
                                        std::make_unique<test::FakeAudioDecoder>(fileSystem),
                                        std::move(trimmer), *room, appState.getRoomInUseValue());
    }
    std::shared_ptr<test::FakeAudioTrimmer::State> trimmerState;
};

// A dry file that is damaged (or missing) while its sample is intact is made
// again from the sample with the gesture's trim, so the gesture sounds.
TEST_F(RoomLoaderRebuildTest, ADamagedOrMissingDryFileIsMadeAgainFromTheSample) {
    const std::string dryFolder = joinPath(folder(roomB), "dry");
    const auto dryFiles = fileSystem->fileNames(dryFolder);
    ASSERT_EQ(dryFiles.size(), 2u);
    // Which gesture gets the damaged file and which the missing one depends on how the names sort.
    // The checks hold either way, because both samples are present.
    fileSystem->writeText(joinPath(dryFolder, dryFiles[0]), ""); // 0 bytes: does not decode
    fileSystem->removeFile(joinPath(dryFolder, dryFiles[1]));
    fileSystem->writeAudio(fileIn(roomB, "samples", "a.wav"), test::constantClip(1, 8, 0.25f));
    fileSystem->writeAudio(fileIn(roomB, "samples", "b.wav"), test::constantClip(1, 8, 0.75f));

    rebuildingLoader()->load(roomB);
    ASSERT_EQ(room->getNumGesture(), 3u);
    ASSERT_NE(room->getGesture(0).getAudioCache(), nullptr);
    // The level is that of the sample; the old dry file had 0.1, so the clip can only come from
    // the rebuilt file. The same goes for 0.75 against 0.3 below.
    EXPECT_EQ(room->getGesture(0).getAudioCache()->getChannel(0)[0], 0.25f);
    ASSERT_NE(room->getGesture(2).getAudioCache(), nullptr);
    EXPECT_EQ(room->getGesture(2).getAudioCache()->getChannel(0)[0], 0.75f);
    // The sample has 8 frames and the gesture's trim ends at 0.5, so 4 are left. An untrimmed copy
    // of the sample would have 8.
    EXPECT_EQ(room->getGesture(2).getAudioCache()->getNumSamples(), 4u) << "trimmed to 0..0.5";
    ASSERT_EQ(trimmerState->calls.size(), 2u);
    // Gestures are rebuilt in order, so the second call is gesture 2, the one with the shortened
    // trim.
    EXPECT_EQ(trimmerState->calls[1].trimEnd, 0.5f);
    // The damaged file is replaced under its old name and the missing one comes back, so no extra
    // file appears.
    EXPECT_EQ(fileSystem->fileNames(dryFolder).size(), 2u);
}

// In a room another instance holds nothing is written, and a dry file whose
// sample is gone too leaves its gesture without a clip.
TEST_F(RoomLoaderRebuildTest, NoDryFileIsMadeInARoomHeldElsewhereOrWithoutItsSample) {
    const std::string dryFolder = joinPath(folder(roomB), "dry");
    // Empties both dry files, so any clip a gesture gets must have been made from a sample. Only
    // "a.wav" is then supplied, which leaves gesture 2 with no source at all.
    for (const auto& name : fileSystem->fileNames(dryFolder))
        fileSystem->writeText(joinPath(dryFolder, name), "");
    fileSystem->writeAudio(fileIn(roomB, "samples", "a.wav"), test::constantClip(1, 8, 0.25f));

    auto registry = std::make_shared<test::FakeRoomLockRegistry>();
    registry->claimed.insert(roomB);
    // Stays alive over both loads, so that it raises the in-use flag for the first and drops it
    // for the second.
    auto claim = synchronizerFactory().createRoomClaimSynchronizer(
        std::make_unique<test::FakeRoomLock>(registry), room->getUuidValue(),
        appState.getRoomInUseValue());
    rebuildingLoader()->load(roomB);
    EXPECT_TRUE(trimmerState->calls.empty());
    EXPECT_EQ(room->getGesture(0).getAudioCache(), nullptr);

    // The other instance lets the room go.
    registry->claimed.erase(roomB);
    // Gives the claim a change of identifier to act on; otherwise the second load would set roomB
    // where roomB already stands.
    room->getUuidValue().set(std::nullopt);
    rebuildingLoader()->load(roomB);
    EXPECT_FALSE(appState.getRoomInUseValue().get());
    EXPECT_NE(room->getGesture(0).getAudioCache(), nullptr);
    EXPECT_EQ(room->getGesture(2).getAudioCache(), nullptr) << "b.wav is missing";
}

// Refuses the samples whose file names it was given, with `cause`.
class RefusingSampleCheck final : public ISoundFileCheck {
public:
    RefusingSampleCheck(std::vector<std::string> refused, std::string cause)
        : refused_(std::move(refused))
        , cause_(std::move(cause)) {}
    // A sample is refused when its path ends with one of the names, so the folder does not matter:
    // ".../samples/b.wav" matches "b.wav" on its last 5 characters. An empty result means the
    // sample is accepted.
    std::string refusalOf(const std::string& path) override {
        // The length is tested first because the sizes are unsigned: for a path shorter than the
        // name the subtraction would wrap to a huge position and compare would throw.
        for (const auto& name : refused_)
            if (path.size() >= name.size() &&
                path.compare(path.size() - name.size(), name.size(), name) == 0)
                return cause_;
        return {};
    }

private:
    std::vector<std::string> refused_;
    std::string cause_;
};

class RoomLoaderSampleCheckTest : public RoomLoaderRebuildTest {
protected:
    // A loader on this thread that checks samples with `check`.
    std::unique_ptr<IRoomLoader> checkingLoader(std::vector<std::string> refused,
                                                const std::string& cause) {
        auto trimmer = std::make_unique<test::FakeAudioTrimmer>(fileSystem);
        trimmerState = trimmer->state();
        // Builds the loader directly, as this is where the sample check and the value for the
        // message are handed in. The loader keeps a pointer to sampleFault, so it must not outlive
        // the fixture.
        return std::make_unique<RoomLoader>(
            directory(), std::make_unique<test::FakeAudioDecoder>(fileSystem), *room,
            appState.getRoomInUseValue(), modelFactory(), std::move(trimmer), nullptr, nullptr,
            std::make_unique<RefusingSampleCheck>(std::move(refused), cause), &sampleFault);
    }
    // Starts with an old message, so a row that expects an empty text shows that a load clears it.
    Value<std::string> sampleFault{"from the last room"};
};

// Each row: the samples refused, whether the second gesture's dry file is
// gone, and what the user is told (the process-wide record keys on the
// cause, so each row names its own).
TEST_F(RoomLoaderSampleCheckTest, UnreadableSamplesAreToldByTheFirstGestureAndHowManyOthers) {
    struct Case {
        const char* what;
        std::vector<std::string> refused;
        bool secondDryGone;
        std::string told;
    };
    // The rows share one disk and run in order, and the removed dry file is not put back, so the
    // row that removes it has to be last. The notes in the messages come from the gesture keys: 60
    // is C4 and 62 is D4.
    const std::vector<Case> cases{
        {"none", {}, false, ""},
        {"one, its dry file reads",
         {"b.wav"},
         false,
         "The sample of gesture \"second sound\" (D4) could not be read: cause one. It plays "
         "from its dry file, with its trim."},
        {"two, the second silent",
         {"a.wav", "b.wav"},
         true,
         "The sample of gesture \"with sound\" (C4) could not be read: cause two. It plays from "
         "its dry file, with its trim. One other gesture has a sample that could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Spells out the stored values of gesture 2: sample, key 62, trim 0 to 0.5 and no fades.
        // They must match the fixture, or the name would point to a file that does not exist.
        if (c.secondDryGone)
            fileSystem->removeFile(
                fileIn(roomB, "dry", names.makeDryFileName("b.wav", 62, 0.0f, 0.5f, 0.0f, 0.0f)));
        room->getUuidValue().set(std::nullopt);
        // The cause follows from how many samples are refused, so another row with the same count
        // would repeat a cause, and its message could be held back as already told.
        const std::string cause = c.refused.size() == 1 ? "cause one" : "cause two";
        checkingLoader(c.refused, cause)->load(roomB);
        EXPECT_EQ(sampleFault.get(), c.told);
        // A refused sample does not silence a gesture by itself: while the dry file reads, the
        // gesture keeps its clip.
        EXPECT_EQ(room->getGesture(2).getAudioCache() == nullptr, c.secondDryGone);
        EXPECT_TRUE(trimmerState->calls.empty()) << "no dry file is made from a refused sample";
    }
}

TEST_F(RoomLoaderSampleCheckTest, TheSameFaultsOfTheSameRoomAreToldOncePerProcess) {
    checkingLoader({"a.wav"}, "told once")->load(roomB);
    const std::string told = sampleFault.get();
    EXPECT_NE(told.find("told once"), std::string::npos);
    room->getUuidValue().set(std::nullopt);
    // The load itself is the same as before, and the empty text shows both that the old message is
    // cleared and that the fault is not told again. The loader is new, so the record must lie
    // outside it.
    checkingLoader({"a.wav"}, "told once")->load(roomB);
    EXPECT_EQ(sampleFault.get(), "");
    room->getUuidValue().set(std::nullopt);
    // Same room and same sample, but the other cause makes it a different fault.
    checkingLoader({"a.wav"}, "another cause")->load(roomB);
    EXPECT_NE(sampleFault.get().find("another cause"), std::string::npos) << "a new fault is told";
}

// --- a room that could not be opened ---------------------------------------

// Which room did not open, why, and what to do: the name the user knows it
// by, from whichever source still holds it, and the words of what runs the
// instance.
class UnopenedRoomTest : public ::testing::Test {
protected:
    std::string folder() const { return joinPath(FakeAppDataDirectory::defaultRoot, roomA); }
    // A file of the room folder whose text parses to a JSON object with
    // these members.
    void writeJson(const std::string& name, const JsonValue::Object& members) {
        // The text depends on the file name alone, so writing the same file in a later case plants
        // a new parse result for the same text.
        const std::string text = "text of " + name;
        json.setParseResult(text, JsonValue(members));
        writeText(name, text);
    }
    void writeText(const std::string& name, const std::string& text) {
        files->makeFolders(folder());
        files->writeText(joinPath(folder(), name), text);
    }
    // Only reads: the directory is a temporary over the shared files, and the remembered name
    // stands for what is known of the room apart from its folder.
    UnopenedRoom inspect(const std::optional<std::string>& remembered) {
        FakeAppDataDirectory directory(files);
        return inspectUnopenedRoom(directory, json, roomA, remembered);
    }

    std::shared_ptr<test::FakeFileSystem> files = std::make_shared<test::FakeFileSystem>();
    test::FakeJsonSerializer json;
};

TEST_F(UnopenedRoomTest, TheNameComesFromTheFirstSourceThatStillHoldsOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::optional<std::string>>> files; // name, room name
        std::optional<std::string> remembered;
        UnopenedRoomCause cause;
        std::optional<std::string> name;
    };
    // The name is looked for in room.json, then in the remembered name, then in the copies set
    // aside, newest first. Empty names are passed over: with .bak3 holding "" the result is
    // "Newer" from .bak2. The search for copies stops at the first missing number, so .bak3 is not
    // seen when .bak2 is absent.
    const std::vector<Case> cases{
        {"no folder, nothing remembered",
         {},
         std::nullopt,
         UnopenedRoomCause::FolderMissing,
         std::nullopt},
        {"no folder, a remembered name", {}, "Hall", UnopenedRoomCause::FolderMissing, "Hall"},
        {"no folder, an empty remembered name",
         {},
         "",
         UnopenedRoomCause::FolderMissing,
         std::nullopt},
        {"a room.json that is no room but has a name",
         {{"room.json", "Booth"}},
         "Hall",
         UnopenedRoomCause::NotARoom,
         "Booth"},
        {"a room.json without a name: the remembered one",
         {{"room.json", std::nullopt}, {"room.json.bak", "Old"}},
         "Hall",
         UnopenedRoomCause::NotARoom,
         "Hall"},
        {"no room.json, nothing remembered: the newest copy set aside",
         {{"room.json.bak", "Oldest"}, {"room.json.bak2", "Newer"}, {"room.json.bak3", ""}},
         std::nullopt,
         UnopenedRoomCause::NoReadableRoomJson,
         "Newer"},
        {"copies after a gap are not searched",
         {{"room.json.bak", "First"}, {"room.json.bak3", "After a gap"}},
         std::nullopt,
         UnopenedRoomCause::NoReadableRoomJson,
         "First"},
        {"a folder with nothing",
         {{"other.txt", std::nullopt}},
         std::nullopt,
         UnopenedRoomCause::NoReadableRoomJson,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the files of the case before; a left-over copy could otherwise supply a name.
        files = std::make_shared<test::FakeFileSystem>();
        for (const auto& [file, roomName] : c.files) {
            // A number in place of the gestures keeps the text parseable but no room, so a present
            // room.json gives the cause NotARoom while its name can still be used.
            if (roomName)
                writeJson(file, {{"name", JsonValue(*roomName)}, {"gestures", JsonValue(3)}});
            else
                writeJson(file, {{"gestures", JsonValue(3)}});
        }
        const UnopenedRoom room = inspect(c.remembered);
        EXPECT_EQ(room.cause, c.cause);
        EXPECT_EQ(room.name, c.name);
    }
}

TEST_F(UnopenedRoomTest, ARoomJsonThatDoesNotParseStillLetsTheCopiesNameTheRoom) {
    // No parse result is planted for this text, so unlike in the cases above there is not even an
    // object to look for a name in.
    writeText("room.json", "{ not json");
    writeJson("room.json.bak", {{"name", JsonValue("Attic")}});
    const UnopenedRoom room = inspect(std::nullopt);
    EXPECT_EQ(room.cause, UnopenedRoomCause::NotARoom);
    EXPECT_EQ(room.name, "Attic");
}

TEST(UnopenedRoomText, SaysWhichRoomWhyAndWhatToDoInTheWordsOfWhereItRuns) {
    struct Case {
        UnopenedRoomCause cause;
        const char* name; // null: no source knows it
        InstanceHost host;
        std::string text;
    };
    // Both hosts appear with and without a name, since a missing name changes the opening words
    // and not just the quoted part. The plugin texts add that the session keeps naming the room
    // until another is opened.
    const std::vector<Case> cases{
        {UnopenedRoomCause::FolderMissing, "Hall", InstanceHost::StandaloneApplication,
         "The room \"Hall\" that QEL had open last could not be opened: its folder is missing. "
         "Open another room or make a new one in the room menu."},
        {UnopenedRoomCause::NoReadableRoomJson, nullptr, InstanceHost::StandaloneApplication,
         "The room QEL had open last could not be opened: it has no readable room.json. Open "
         "another room or make a new one in the room menu."},
        {UnopenedRoomCause::NotARoom, "Hall", InstanceHost::PluginHost,
         "The room \"Hall\" that this session uses could not be opened: its room.json does not "
         "read as a room. Open another room or make a new one in the room menu; until then the "
         "session keeps naming this one."},
        {UnopenedRoomCause::FolderMissing, nullptr, InstanceHost::PluginHost,
         "The room this session uses could not be opened: its folder is missing. Open another "
         "room or make a new one in the room menu; until then the session keeps naming this "
         "one."},
    };
    for (const Case& c : cases) {
        UnopenedRoom room;
        room.cause = c.cause;
        if (c.name != nullptr)
            room.name = c.name;
        const std::string text = describeUnopenedRoom(room, c.host);
        EXPECT_EQ(text, c.text);
        // The standalone application has no session.
        EXPECT_EQ(text.find("session") != std::string::npos, c.host == InstanceHost::PluginHost)
            << text;
    }
}

} // namespace
} // namespace tk::qel::core
