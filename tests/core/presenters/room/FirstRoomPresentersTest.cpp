/*
 * Checks what happens when the editor opens without a room: one presenter creates and names the
 * first room, and another offers a set of sample gestures on a first run. The fixture wires both
 * to real storage classes over a single fake file system, so rooms are really written and can be
 * read back. The two presenters meet in the shared room and the files. The order in which they are
 * built matters, because the offer depends on what is on disk when the sample presenter is
 * constructed.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/IRoomFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomMode.h"
#include "core/model/sound/AudioClip.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomCreator.h"
#include "core/storage/IRoomNameRegistry.h"
#include "core/storage/IRoomSaver.h"
#include "core/storage/SampleGestures.h"
#include "core/storage/Uuid.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioFileConverter.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/platform/FakeFileSystem.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/platform/FakeSampleContent.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeShowable.h"
#include "support/views/FakeToggle.h"

namespace tk::qel::core {
namespace {

class FirstRoomPresentersTest : public ::testing::Test {
protected:
    // Every collaborator gets a directory object of its own, but they all work on the same files,
    // so what one writes the others find. With failingCreate, only this object refuses to create
    // subfolders.
    std::unique_ptr<test::FakeAppDataDirectory> appData(bool failingCreate = false) {
        auto made = std::make_unique<test::FakeAppDataDirectory>(files);
        if (failingCreate)
            made->state()->failingOperations.insert("createSubdirectory");
        return made;
    }
    std::string folder(const std::string& uuid) const {
        return test::joinPath(test::FakeAppDataDirectory::defaultRoot, uuid);
    }
    void writeNamedRoom(const std::string& uuid, const std::string& name) {
        Room source(json.share());
        source.getNameValue().set(name);
        files->makeFolders(folder(uuid));
        files->writeText(test::joinPath(folder(uuid), "room.json"), source.toJson());
    }

    // The first-room presenter as the editor builds it.
    std::unique_ptr<IPresenter> initialRoomPresenter(bool failingCreate = false) {
        // The presenter does its work while it is constructed, so tests call this and discard the
        // result. Only the creator gets the failing directory; the name registry can still read
        // the existing rooms.
        return roomFactory().createInitialRoomPresenter(
            roomEditor, factory.createRoomCreator(appData(failingCreate), json.share(), room),
            factory.createRoomNameRegistry(factory.createRoomCatalog(appData(), json.share())),
            mode, room.getUuidValue());
    }

    // The sample-gesture presenter as the editor builds it, with the five
    // embedded sounds (one stereo) unpackable.
    void buildSampleGesturePresenter() {
        // Each state is fetched before its view is moved away, and replaces the one from an
        // earlier call. A test that calls this twice therefore sees only the newest views.
        auto offerView = std::make_unique<test::FakeShowable>();
        auto toggleView = std::make_unique<test::FakeToggle>();
        auto confirmView = std::make_unique<test::FakeButton>();
        auto contentService = std::make_unique<test::FakeSampleContent>(files);
        offer = offerView->state();
        toggle = toggleView->state();
        confirm = confirmView->state();
        content = contentService->state();
        toggle->on = true; // switched on when the editor is built
        for (const SampleGesture& sample : makeSampleGestures()) {
            const std::size_t channels = sample.fileName == "ocean-waves.wav" ? 2 : 1;
            // Each sound is 960 frames at 48 kHz, or 20 ms, at a constant 0.5. Only
            // ocean-waves.wav gets a second channel.
            content->sounds.emplace(
                sample.fileName,
                AudioClip(std::vector<std::vector<float>>(channels, std::vector<float>(960, 0.5f)),
                          48000.0));
        }
        auto importer = factory.createSoundfileImporter(
            appData(), std::make_unique<test::FakeAudioDecoder>(files),
            std::make_unique<test::FakeAudioTrimmer>(files),
            std::make_unique<test::FakeAudioFileConverter>(files), room, roomInUse);
        samplePresenter = roomFactory().createSampleGesturePresenter(
            std::move(offerView), std::move(toggleView), std::move(confirmView), appData(),
            factory.createRoomSaver(appData(), room, roomInUse), std::move(contentService),
            std::move(importer), room, roomInUse);
    }

    // The room's room.json as a room of its own.
    std::unique_ptr<Room> storedRoom() {
        // Returns null when no room is open or its file was never written. Otherwise the file is
        // parsed into a new room, so tests compare what was saved and not what is in memory.
        const auto uuid = room.getUuidValue().get();
        if (!uuid)
            return nullptr;
        const test::FakeFile* file = files->file(test::joinPath(folder(*uuid), "room.json"));
        if (file == nullptr)
            return nullptr;
        auto copy = std::make_unique<Room>(json.share());
        copy->fromJson(file->text);
        return copy;
    }

    const IStorageFactory& factory = storageFactory();
    std::shared_ptr<test::FakeFileSystem> files = std::make_shared<test::FakeFileSystem>();
    test::FakeJsonSerializer json;
    // Built from json and therefore declared after it.
    Room room{json.share()};
    Value<RoomMode> mode{RoomMode::Edit};
    Value<bool> roomInUse{false};
    test::FakeShowable roomEditor;
    std::shared_ptr<test::FakeShowableState> roomEditorShown = roomEditor.state();

    std::shared_ptr<test::FakeShowableState> offer;
    std::shared_ptr<test::FakeToggleState> toggle;
    std::shared_ptr<test::FakeButtonState> confirm;
    std::shared_ptr<test::FakeSampleContent::State> content;
    // Declared after the room and roomInUse it was given, so it is destroyed before them.
    std::unique_ptr<IPresenter> samplePresenter;
};

TEST_F(FirstRoomPresentersTest, AnInstanceRestoredWithARoomGetsNoNewRoom) {
    const std::string restored = "0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a";
    room.getUuidValue().set(restored);
    initialRoomPresenter();
    EXPECT_EQ(room.getUuidValue().get(), restored);
    // No folder at all may appear, which shows that nothing was created and then thrown away.
    EXPECT_TRUE(files->folders.empty());
    EXPECT_TRUE(roomEditorShown->visibleCalls.empty());
}

TEST_F(FirstRoomPresentersTest, TheFirstRoomIsMyFirstRoomOrTheNextFreeVariantOnTheStudioPreset) {
    initialRoomPresenter();
    const auto first = room.getUuidValue().get();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(isCanonicalUuid(*first));
    EXPECT_EQ(room.getNameValue().get(), "My First Room");
    EXPECT_EQ(room.getWidthValue().get(), 6.0f);
    EXPECT_EQ(room.getRT60Value().get(), 0.3f);
    ASSERT_NE(storedRoom(), nullptr);
    EXPECT_EQ(storedRoom()->getNameValue().get(), "My First Room");

    // Only the identifier is cleared. The first room's file stays on disk, so its name counts as
    // taken and the next room becomes "My First Room (2)".
    room.getUuidValue().set(std::nullopt); // another instance without a room
    initialRoomPresenter();
    EXPECT_EQ(room.getNameValue().get(), "My First Room (2)");
    EXPECT_NE(room.getUuidValue().get(), first);
    EXPECT_TRUE(roomEditorShown->visibleCalls.empty());
    EXPECT_EQ(mode.get(), RoomMode::Edit);
}

TEST_F(FirstRoomPresentersTest, WhenTheFirstRoomCannotBeMadeTheNewRoomEditorOpens) {
    initialRoomPresenter(true);
    EXPECT_FALSE(room.getUuidValue().get().has_value());
    // With no room to edit, the mode changes from Edit to New and the editor is shown once, so the
    // user can create a room by hand.
    EXPECT_EQ(mode.get(), RoomMode::New);
    EXPECT_EQ(roomEditorShown->visibleCalls, std::vector<bool>{true});
}

TEST_F(FirstRoomPresentersTest, TheFirstRunPanelAddsTheSampleGesturesOnce) {
    buildSampleGesturePresenter(); // before the first room, as the editor does
    // The offer is visible as soon as the presenter exists, before there is any room to add the
    // gestures to.
    EXPECT_EQ(offer->visibleCalls, std::vector<bool>{true});
    initialRoomPresenter();
    confirm->click();
    EXPECT_EQ(offer->visibleCalls, (std::vector<bool>{true, false}));

    const std::vector<std::pair<std::string, int>> expected{{"Bee", 60},
                                                            {"Helicopter", 61},
                                                            {"Bouncing Ball", 62},
                                                            {"Wind Chimes", 63},
                                                            {"Ocean Waves", 64}};
    const auto samples = makeSampleGestures();
    // An ASSERT, because the loop below indexes the room's gestures by the expected count.
    ASSERT_EQ(room.getNumGesture(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Gesture& gesture = room.getGesture(i);
        EXPECT_EQ(gesture.getNameValue().get(), expected[i].first);
        EXPECT_EQ(gesture.getKeyValue().get(), expected[i].second);
        EXPECT_EQ(gesture.getTrajectoryValue().get(), samples[i].trajectory);
        EXPECT_EQ(gesture.getMotionValue().get(), samples[i].motion);
        EXPECT_EQ(gesture.getStereoWidthValue().get(), samples[i].stereoWidth);
        // A name and a loaded clip show that the sound was imported into the room and not merely
        // referred to.
        EXPECT_FALSE(gesture.getSoundfileValue().get().empty()) << expected[i].first;
        EXPECT_NE(gesture.getAudioCache(), nullptr);
    }
    EXPECT_EQ(room.getSamples().size(), 5u);
    EXPECT_EQ(room.getSamples()[4].name, "ocean-waves.wav");
    EXPECT_EQ(room.getSamples()[4].numChannels, 2);

    // The test never saves, so finding the five gestures and their samples in the file shows that
    // the click stored the room.
    const auto stored = storedRoom();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getNumGesture(), 5u);
    EXPECT_EQ(stored->getSamples(), room.getSamples());

    confirm->click(); // a second click does nothing
    // A repeated click must neither add gestures, unpack sounds again nor touch the offer, hence
    // still five requests and two visibility calls.
    EXPECT_EQ(room.getNumGesture(), 5u);
    EXPECT_EQ(content->requested.size(), 5u);
    EXPECT_EQ(offer->visibleCalls.size(), 2u);
}

TEST_F(FirstRoomPresentersTest, WithTheToggleOffTheFirstRunPanelAddsNothingEver) {
    buildSampleGesturePresenter();
    initialRoomPresenter();
    toggle->click(); // off
    // This click answers the offer for good: it hides the panel and unpacks nothing, and switching
    // the toggle back on cannot reopen the question.
    confirm->click();
    toggle->click(); // on again: too late
    confirm->click();
    EXPECT_EQ(room.getNumGesture(), 0u);
    EXPECT_TRUE(content->requested.empty());
    EXPECT_EQ(offer->visibleCalls, (std::vector<bool>{true, false}));
}

TEST_F(FirstRoomPresentersTest, LaterRunsNeverOffer) {
    // The application data folder and a room exist before the sample presenter is built, which is
    // what tells a later run from the first.
    files->makeFolders(test::FakeAppDataDirectory::defaultRoot);
    initialRoomPresenter();
    buildSampleGesturePresenter();
    EXPECT_EQ(offer->visibleCalls, std::vector<bool>{false});
    // The presenter does not even listen to the button, so the click below has nothing to trigger.
    EXPECT_EQ(confirm->listeners.size(), 0u);
    confirm->click();
    EXPECT_EQ(room.getNumGesture(), 0u);
}

TEST_F(FirstRoomPresentersTest, SoundsThatCannotBeUnpackedAndKeysInUseAddNoGesture) {
    buildSampleGesturePresenter();
    initialRoomPresenter();
    // One sample fails for want of its sound and another for its key, and the rest must still be
    // added. Five samples less two, plus the user's own gesture, make the four that are stored.
    content->sounds.erase("helicopter.wav");
    room.addGesture("Mine", 63); // the user took Wind Chimes' key first
    confirm->click();
    std::vector<std::string> names;
    for (const auto& gesture : room.getGestures())
        names.push_back(gesture->getNameValue().get());
    EXPECT_EQ(names, (std::vector<std::string>{"Mine", "Bee", "Bouncing Ball", "Ocean Waves"}));
    EXPECT_EQ(storedRoom()->getNumGesture(), 4u);
}

TEST_F(FirstRoomPresentersTest, NothingIsAddedWithoutAnOpenRoomOrToARoomClaimedElsewhere) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        // A new file system makes each pass a first run again. It has to be replaced before the
        // presenter is built, since the fakes are given the files at that moment.
        files = std::make_shared<test::FakeFileSystem>();
        room.getUuidValue().set(std::nullopt);
        buildSampleGesturePresenter();
        if (open) {
            initialRoomPresenter();
            // Claimed only after the room has been created, so the claim alone is what stops the
            // gestures.
            roomInUse.set(true);
        }
        // Copied before the click, so files written by creating the room are not counted against
        // the presenter.
        const auto written = files->files;
        confirm->click();
        EXPECT_EQ(room.getNumGesture(), 0u);
        EXPECT_EQ(files->files.size(), written.size());
        // The offer is still withdrawn although nothing could be added.
        EXPECT_EQ(offer->visibleCalls, (std::vector<bool>{true, false}));
    }
}

TEST_F(FirstRoomPresentersTest, DestroyingTheSamplePresenterFreesEverythingItOwns) {
    buildSampleGesturePresenter();
    samplePresenter.reset();
    EXPECT_TRUE(offer->destroyed && toggle->destroyed && confirm->destroyed && content->destroyed);
    // The button's state outlives the button here, so a listener left behind would show up in this
    // count.
    EXPECT_EQ(confirm->listeners.size(), 0u);
}

} // namespace
} // namespace tk::qel::core
