/*
 * Drives the room editor and room menu presenters through fake widgets and checks the outcome in
 * three places: the widgets' recorded calls, the open room in memory, and its room.json on an
 * in-memory disk. A test first writes rooms to disk and opens one, then builds the presenters,
 * acts as the user by choosing menu entries, typing, moving sliders or clicking, and reads the
 * recorded states. The presenters know each other only through what they share: the widgets, the
 * overlay, the room, the editor mode and the flag that says the room is claimed by another
 * instance. Failures are injected by operation name into the app-data services, so a test can
 * break one step of a save or delete and check what is left behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/IHeaderFactory.h"
#include "core/factory/IRoomFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomMode.h"
#include "core/presets/RoomProperties.h"
#include "core/storage/IRoomCatalog.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomNameRegistry.h"
#include "core/storage/IRoomSaver.h"
#include "core/storage/Uuid.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/core/NewRoomSettings.h"
#include "support/core/SharedWidgetAdapters.h"
#include "support/platform/FakeAppDataDirectory.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeFileSystem.h"
#include "support/platform/FakeJsonSerializer.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeComboBox.h"
#include "support/views/FakeConfirmation.h"
#include "support/views/FakeEnableable.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeRoomMenu.h"
#include "support/views/FakeRoomVisual.h"
#include "support/views/FakeShowable.h"
#include "support/views/FakeSlider.h"
#include "support/views/FakeTextEditor.h"

namespace tk::qel::core {
namespace {

// The notice for a save that was given up, with a single button. The question asked before leaving
// an unsaved room carries the same title but offers Continue and Cancel, so the two are told apart
// by the list they are recorded in, notices or questions.
const test::ShownNotice kNotSaved{"ROOM NOT SAVED",
                                  "QEL could not write the room to disk, so nothing was changed. "
                                  "Check that the rooms folder can be written to and that the disk "
                                  "has space, then save again.",
                                  "OK"};

using Values = RoomProperties;

// These ids double as folder names on the fake disk. They ascend from roomA to roomC, so a list in
// another order shows that it was not sorted by id.
const std::string roomA = "0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a";
const std::string roomB = "6d2f9a70-2c1b-4e3a-9f8e-7a6b5c4d3e2f";
const std::string roomC = "9a8b7c6d-5e4f-4a3b-b2c1-d0e9f8a7b6c5";

// Values run in the order width, height, depth, absorption, hfDamping, scattering, rt60, the same
// order as the sliders array. This set equals size preset 5 together with wall material 7, so the
// editor can recognise both from the numbers alone.
const Values studio{6.0f, 3.0f, 5.0f, 0.85f, 0.9f, 0.25f, 0.3f};
// Matches neither a size preset nor a wall material, so both combo boxes have to fall back to
// their Custom entries, 14 and 8. It differs from studio in all seven values, so a mix-up of the
// two shows in whichever value is compared.
const Values custom{10.0f, 4.0f, 8.0f, 0.3f, 0.5f, 0.5f, 1.2f};

// The room editor overlay and the header's room menu as the views build
// them: one fake widget per control, reached by every presenter through its
// own adapter, over the real room, room storage and catalogues on an
// in-memory file system.
class RoomPresentersTest : public ::testing::Test {
protected:
    RoomPresentersTest() {
        // The array must be filled before setSliders, which writes through these pointers. Its
        // order has to stay that of RoomProperties, because values and sliders are paired by index
        // alone.
        sliders = {&width, &height, &depth, &absorption, &hfDamping, &scattering, &rt60};
        // A starting point that equals neither studio nor custom, so a test that expects one of
        // those cannot pass just because no slider was moved.
        setSliders({1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.1f});
    }

    // --- files ---------------------------------------------------------

    std::unique_ptr<test::FakeAppDataDirectory> appData() {
        // Each call makes a separate service, but they all work on the same files, so what one
        // presenter writes is seen by the catalog, the loader and the test. The state is kept so
        // that failAt can reach the service after a presenter has taken ownership of it.
        auto made = std::make_unique<test::FakeAppDataDirectory>(files);
        directories.push_back(made->state());
        return made;
    }
    // Makes every app-data service of the test, present and future, fail at
    // this operation.
    void failAt(const std::string& operation) {
        // The name is remembered as well as applied, because a test may call this before
        // buildEditor has made the services that are meant to fail.
        failing.insert(operation);
        for (const auto& state : directories)
            state->failingOperations.insert(operation);
    }
    std::string folder(const std::string& uuid) const {
        return test::joinPath(test::FakeAppDataDirectory::defaultRoot, uuid);
    }
    std::string roomFile(const std::string& uuid) const {
        return test::joinPath(folder(uuid), "room.json");
    }

    // Writes a room folder: name, values and `gestures` gestures on keys 60...
    void writeRoom(const std::string& uuid, const std::string& name, const Values& values = studio,
                   int gestures = 0) {
        // A scratch room on the shared serializer produces the text, so the file has the format
        // the real loader reads. Its own UUID is never set: the id of a written room is carried by
        // its folder name. Writing the same uuid again replaces the earlier content.
        Room source(json.share());
        source.getNameValue().set(name);
        setRoomProperties(source, values);
        // Names and keys count up together: two gestures give G0 on key 60 and G1 on key 61.
        for (int i = 0; i < gestures; ++i)
            source.addGesture("G" + std::to_string(i), 60 + i);
        files->makeFolders(folder(uuid));
        files->writeText(roomFile(uuid), source.toJson());
    }
    // The room as its folder's room.json holds it; null without one.
    std::unique_ptr<Room> stored(const std::string& uuid) {
        // Reads the file afresh on each call into a separate Room, so the result shows what
        // reached the disk and not what the open room holds in memory. Text that cannot be parsed
        // also gives null, which a caller has to check before dereferencing if the file may be
        // missing.
        const test::FakeFile* file = files->file(roomFile(uuid));
        if (file == nullptr)
            return nullptr;
        auto copy = std::make_unique<Room>(json.share());
        if (!copy->fromJson(file->text))
            return nullptr;
        return copy;
    }
    std::unique_ptr<IRoomCatalog> catalog() {
        return storageFactory().createRoomCatalog(appData(), json.share());
    }
    std::unique_ptr<IRoomLoader> loader() {
        // The loader works on the fixture's own room and claim flag, so a load through any loader
        // changes the room that the presenters observe.
        return storageFactory().createRoomLoader(
            appData(), std::make_unique<test::FakeAudioDecoder>(files), room, roomInUse);
    }
    // The loader lives only for this one call. Nothing is written first, so edits in the room that
    // was open are not saved, unlike when a room is picked from the menu.
    void open(const std::string& uuid) { loader()->load(uuid); }

    // --- widgets -------------------------------------------------------

    std::unique_ptr<ISlider> slider(test::FakeSlider& widget) {
        return std::make_unique<test::SliderAdapter>(widget);
    }
    std::unique_ptr<IComboBox> combo(test::FakeComboBox& widget) {
        return std::make_unique<test::ComboBoxAdapter>(widget);
    }
    std::unique_ptr<ITextEditor> text() {
        return std::make_unique<test::TextEditorAdapter>(nameField);
    }
    Values sliderValues() const {
        Values values{};
        for (std::size_t i = 0; i < sliders.size(); ++i)
            values[i] = sliders[i]->getValue();
        return values;
    }
    void setSliders(const Values& values) {
        for (std::size_t i = 0; i < sliders.size(); ++i)
            sliders[i]->setValue(values[i]);
    }
    // Totals the setValue calls recorded since the fixture was made, so the number means something
    // only when compared with one taken earlier in the same test.
    std::size_t sliderMoves() const {
        std::size_t moves = 0;
        for (const test::FakeSlider* s : sliders)
            moves += s->state()->setValueCalls.size();
        return moves;
    }
    // The user types a name (the editor reports it at once).
    void typeName(const std::string& name) { nameField.state()->type(name); }

    // The nine room editor presenters and the two room menu presenters, in
    // the views' order.
    void buildEditor() {
        auto titleView = std::make_unique<test::FakeLabel>();
        auto saveButtonView = std::make_unique<test::FakeButton>();
        auto saveEnableView = std::make_unique<test::FakeEnableable>();
        auto cancelEnableView = std::make_unique<test::FakeEnableable>();
        auto confirmationView = std::make_unique<test::FakeConfirmation>();
        auto previewView = std::make_unique<test::FakeRoomVisual>();
        // The states have to be taken here, before the views are moved into the presenters. They
        // are shared, so they stay readable after a presenter has destroyed its view, which is how
        // the destroyed flags can be checked at all.
        title = titleView->state();
        saveButton = saveButtonView->state();
        saveEnabled = saveEnableView->state();
        cancelEnabled = cancelEnableView->state();
        questions = confirmationView->state();
        preview = previewView->state();

        // The room menu's combo box serves two presenters: this one acts on entry 1, New Room, and
        // entry 3, Edit Room, while the delete presenter further down acts on entry 4.
        presenters.push_back(factory.createRoomComponentVisibilityPresenter(
            combo(roomMenu), text(), slider(width), slider(height), slider(depth),
            slider(absorption), slider(hfDamping), slider(scattering), slider(rt60), overlay, room,
            mode));
        // The saver, the name registry and the presenter itself each get their own app-data
        // service. Since a failure is set on all services, a failing writeFile hits both the write
        // of the open room and that of a new one.
        presenters.push_back(factory.createRoomSavePresenter(
            std::move(saveButtonView), text(), slider(width), slider(height), slider(depth),
            slider(absorption), slider(hfDamping), slider(scattering), slider(rt60), appData(),
            storageFactory().createRoomSaver(appData(), room, roomInUse),
            storageFactory().createRoomNameRegistry(catalog()), std::move(confirmationView),
            json.share(), overlay, room, mode, roomInUse));
        presenters.push_back(factory.createRoomSizePresenter(
            slider(width), slider(height), slider(depth), std::move(previewView)));
        presenters.push_back(factory.createWallMaterialPresenter(
            combo(material), slider(absorption), slider(hfDamping), slider(scattering),
            slider(rt60)));
        presenters.push_back(factory.createRoomSizePresetPresenter(combo(sizePreset), slider(width),
                                                                   slider(height), slider(depth)));
        // Listens to the same combo box as the size preset presenter before it. One choice
        // therefore moves all seven sliders: that presenter sets the three sizes, and this one the
        // four wall values.
        presenters.push_back(factory.createRoomPresetMaterialPresenter(
            combo(sizePreset), slider(absorption), slider(hfDamping), slider(scattering),
            slider(rt60)));
        presenters.push_back(factory.createRoomModeLabelPresenter(std::move(titleView), mode));
        presenters.push_back(
            headerFactory().createRoomDeletePresenter(combo(roomMenu), text(), appData(), catalog(),
                                                      loader(), overlay, mode, room, roomInUse));
        presenters.push_back(factory.createRoomCancelEnablePresenter(std::move(cancelEnableView),
                                                                     room.getUuidValue()));
        presenters.push_back(
            factory.createRoomSaveEnablePresenter(std::move(saveEnableView), text()));
        // Carries failures that were requested before this call over to the services just made.
        // Inserting a name that is already in the set changes nothing, so going over the older
        // services again does no harm.
        for (const auto& operation : failing)
            for (const auto& state : directories)
                state->failingOperations.insert(operation);
    }

    void buildRoomList() {
        auto menuView = std::make_unique<test::FakeRoomMenu>();
        auto confirmationView = std::make_unique<test::FakeConfirmation>();
        menu = menuView->state();
        // Kept apart from the editor's questions, so a test can tell whether saving in the editor
        // or switching rooms did the asking.
        switchQuestions = confirmationView->state();
        presenters.push_back(headerFactory().createRoomListPresenter(
            std::move(menuView), catalog(), loader(),
            storageFactory().createRoomSaver(appData(), room, roomInUse),
            std::move(confirmationView), room.getUuidValue(), roomInUse));
    }

    void TearDown() override {
        // Presenters are destroyed in the reverse of their creation order, while the widgets, the
        // room and the values they listen to still exist. Destroying a vector promises no such
        // order by itself, hence the loop.
        while (!presenters.empty())
            presenters.pop_back();
    }

    const IRoomFactory& factory = roomFactory();
    std::shared_ptr<test::FakeFileSystem> files = std::make_shared<test::FakeFileSystem>();
    test::FakeJsonSerializer json;
    std::vector<std::shared_ptr<test::FakeAppDataDirectory::State>> directories;
    std::set<std::string> failing;
    // Built from json, so it has to be declared after it. Members are initialised in declaration
    // order, and moving this line above json would use the serializer before it exists.
    Room room{json.share()};
    Value<RoomMode> mode{RoomMode::New};
    Value<bool> roomInUse{false};

    test::FakeComboBox roomMenu;
    test::FakeTextEditor nameField;
    test::FakeSlider width, height, depth, absorption, hfDamping, scattering, rt60;
    std::array<test::FakeSlider*, 7> sliders{};
    test::FakeComboBox sizePreset;
    test::FakeComboBox material;
    test::FakeShowable overlay;
    // Reads overlay while it is being initialised, so overlay must stay declared before it.
    std::shared_ptr<test::FakeShowableState> overlayShown = overlay.state();

    std::shared_ptr<test::FakeLabelState> title;
    std::shared_ptr<test::FakeButtonState> saveButton;
    std::shared_ptr<test::FakeEnableableState> saveEnabled;
    std::shared_ptr<test::FakeEnableableState> cancelEnabled;
    std::shared_ptr<test::FakeConfirmationState> questions;
    std::shared_ptr<test::FakeRoomVisualState> preview;
    std::shared_ptr<test::FakeRoomMenuState> menu;
    std::shared_ptr<test::FakeConfirmationState> switchQuestions;
    // Declared last, so that it would be the first member destroyed: the presenters refer to the
    // widgets, the room and the values above.
    std::vector<std::unique_ptr<IPresenter>> presenters;
};

// --- room editor ---------------------------------------------------------

TEST_F(RoomPresentersTest, NewRoomPutsTheEditorOnTheStudioPresetWithAcousticFoam) {
    writeRoom(roomA, "Hall", custom);
    open(roomA);
    buildEditor();
    // The room on disk has custom values and is open, so studio values on the sliders can come
    // only from the New Room entry and not from the room.
    roomMenu.state()->choose(1);
    // Hands over the change reports the text editor still holds back, so that the Save button has
    // reacted to the emptied name before it is checked. Typed names need no such step.
    nameField.state()->deliverPending();

    EXPECT_EQ(mode.get(), RoomMode::New);
    EXPECT_EQ(title->texts.back(), "NEW ROOM");
    EXPECT_EQ(nameField.getText(), "");
    EXPECT_EQ(sliderValues(), studio);
    EXPECT_EQ(sizePreset.state()->selections.back(), 5); // Studio
    EXPECT_EQ(material.state()->selections.back(), 7);   // Acoustic Foam
    // The preview follows the three size sliders, and depth is the last one set, so the latest
    // call carries the studio depth of 5.
    EXPECT_EQ(preview->calls.back(),
              (test::RoomVisualCall{test::RoomVisualCall::Dimension::Depth, 5.0f}));
    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{true});
    EXPECT_FALSE(saveEnabled->enabledCalls.back());
    EXPECT_EQ(roomPropertiesOf(room), custom); // the room is not touched while editing
}

TEST_F(RoomPresentersTest, EditRoomShowsTheOpenRoomsNameAndValues) {
    writeRoom(roomA, "Hall", custom);
    open(roomA);
    buildEditor();
    // One text right after building: the label shows the current mode at once and does not wait
    // for a first change.
    EXPECT_EQ(title->texts, std::vector<std::string>{"NEW ROOM"});
    roomMenu.state()->choose(3);
    nameField.state()->deliverPending();

    EXPECT_EQ(mode.get(), RoomMode::Edit);
    EXPECT_EQ(title->texts.back(), "ROOM SETTINGS");
    EXPECT_EQ(nameField.getText(), "Hall");
    EXPECT_EQ(sliderValues(), custom);
    EXPECT_EQ(sizePreset.state()->selections.back(), 14); // Custom
    EXPECT_EQ(material.state()->selections.back(), 8);    // Custom
    EXPECT_TRUE(saveEnabled->enabledCalls.back());
    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{true});

    // Other entries of the menu are not the editor's.
    for (int id : {2, 5, 99})
        roomMenu.state()->choose(id);
    EXPECT_EQ(overlayShown->visibleCalls.size(), 1u);
    EXPECT_EQ(mode.get(), RoomMode::Edit);
}

TEST_F(RoomPresentersTest, SizeSlidersSelectTheirPresetAndAPresetSetsSizeAndWallMaterial) {
    buildEditor();
    roomMenu.state()->choose(1);
    // With 6.5, 3 and 5 no preset fits any more, so Custom is selected. Moving the width back to 6
    // restores the studio size exactly, and entry 5 returns without the user touching the combo
    // box.
    width.state()->moveTo(6.5f);
    EXPECT_EQ(sizePreset.state()->selections.back(), 14);
    width.state()->moveTo(6.0f);
    EXPECT_EQ(sizePreset.state()->selections.back(), 5);

    const std::size_t selected = sizePreset.state()->selections.size();
    sizePreset.state()->choose(8); // Large Room, walls of wood
    EXPECT_EQ(sliderValues(), (Values{10.0f, 3.5f, 8.0f, 0.15f, 0.3f, 0.3f, 1.8f}));
    // Applying a preset moves the sliders one after another, and a half-applied size such as 10,
    // 3, 5 fits no preset. An unchanged count shows that these steps are not answered with a
    // selection of Custom in between.
    EXPECT_EQ(sizePreset.state()->selections.size(), selected); // the chosen preset stays
    EXPECT_EQ(material.state()->selections.back(), 4);          // Wood

    // Only the reverberation time leaves the wood values, 1.8 to 2.0, and that is enough to turn
    // the material into Custom.
    rt60.state()->moveTo(2.0f);
    EXPECT_EQ(material.state()->selections.back(), 8);
    material.state()->choose(1); // Concrete
    EXPECT_EQ(sliderValues(), (Values{10.0f, 3.5f, 8.0f, 0.05f, 0.1f, 0.1f, 4.0f}));
    EXPECT_EQ(sizePreset.state()->selections.size(), selected); // the size stays Large Room
}

TEST_F(RoomPresentersTest, ChoosingCustomInEitherComboBoxMovesNoSlider) {
    buildEditor();
    roomMenu.state()->choose(1);
    // The baseline is taken after New Room has set the studio values, so only moves caused by the
    // three choices below would count.
    const std::size_t moves = sliderMoves();
    sizePreset.state()->choose(14);
    material.state()->choose(8);
    sizePreset.state()->choose(0); // no selection
    EXPECT_EQ(sliderMoves(), moves);
    EXPECT_EQ(sliderValues(), studio);
}

TEST_F(RoomPresentersTest, AnRT60OnlyChangeAsksForConfirmationOnlyWhenTheRoomHasGestures) {
    for (int gestures : {0, 1}) {
        SCOPED_TRACE(gestures);
        // The second pass writes over the file that the first pass saved, which puts the
        // reverberation time back from 2.5 to 0.3 and adds the gesture. Opening the room again
        // brings the memory in line with it.
        writeRoom(roomA, "Hall", studio, gestures);
        open(roomA);
        buildEditor();
        roomMenu.state()->choose(3);
        rt60.state()->moveTo(2.5f);
        saveButton->click();
        if (gestures > 0) {
            ASSERT_EQ(questions->questions.size(), 1u);
            EXPECT_EQ(questions->questions[0],
                      (test::AskedQuestion{"CHANGE ROOM PROPERTIES?",
                                           "Are you sure you want to change the room properties? "
                                           "This triggers the re-rendering of all "
                                           "gestures and may take a while.",
                                           "Continue", "Cancel"}));
            // Nothing may change while the question is open, since the new value would already
            // start the re-rendering the user is being asked about.
            EXPECT_EQ(room.getRT60Value().get(), 0.3f);
            EXPECT_TRUE(questions->pressCancel());
            EXPECT_EQ(room.getRT60Value().get(), 0.3f);
            EXPECT_TRUE(overlayShown->visibleCalls.back()); // still open
            // Cancelling left the editor open with 2.5 on the slider, so a second click can ask
            // again without the value being entered anew.
            saveButton->click();
            EXPECT_TRUE(questions->pressConfirm());
        } else {
            EXPECT_TRUE(questions->questions.empty());
        }
        EXPECT_EQ(room.getRT60Value().get(), 2.5f);
        EXPECT_EQ(stored(roomA)->getRT60Value().get(), 2.5f);
        EXPECT_FALSE(overlayShown->visibleCalls.back());
        // The next pass builds new presenters on the same widgets. If these stayed, both sets
        // would answer each menu choice and slider move.
        presenters.clear();
    }
}

TEST_F(RoomPresentersTest, ARenameOnlyOrAnUnchangedSaveNeverAsks) {
    // With two gestures a changed property would lead to a question, so the absence of one shows
    // that a new name does not count as such a change.
    writeRoom(roomA, "Hall", studio, 2);
    open(roomA);
    buildEditor();
    roomMenu.state()->choose(3);
    typeName("Great Hall");
    saveButton->click();
    EXPECT_TRUE(questions->questions.empty());
    EXPECT_EQ(room.getNameValue().get(), "Great Hall");
    EXPECT_EQ(stored(roomA)->getNameValue().get(), "Great Hall");
    // A rename keeps the id and with it the folder: only the name inside room.json changes.
    EXPECT_EQ(room.getUuidValue().get(), roomA);
}

TEST_F(RoomPresentersTest, TheNameOfAnotherRoomIsRefusedWithTheNameInUseNotice) {
    writeRoom(roomA, "Hall", studio);
    // Booth is never opened. The save has to find its name by looking through the rooms on disk.
    writeRoom(roomB, "Booth", studio);
    open(roomA);
    buildEditor();
    roomMenu.state()->choose(3);
    typeName("Booth");
    saveButton->click();
    ASSERT_EQ(questions->notices.size(), 1u);
    EXPECT_EQ(questions->notices[0],
              (test::ShownNotice{"NAME ALREADY IN USE",
                                 "Another room is already called \"Booth\".\nRooms are told apart "
                                 "by their name, so please give this "
                                 "one a name of its own.",
                                 "OK"}));
    EXPECT_EQ(room.getNameValue().get(), "Hall");
    EXPECT_EQ(stored(roomA)->getNameValue().get(), "Hall");
    EXPECT_TRUE(overlayShown->visibleCalls.back());

    // Its own name is allowed when editing, but not for a new room.
    typeName("Hall");
    saveButton->click();
    EXPECT_EQ(questions->notices.size(), 1u);
    EXPECT_FALSE(overlayShown->visibleCalls.back());
    roomMenu.state()->choose(1);
    typeName("Hall");
    saveButton->click();
    // The same name that was accepted in edit mode is refused here, because a new room has no
    // existing name of its own to be excused. The open room stays roomA.
    EXPECT_EQ(questions->notices.size(), 2u);
    EXPECT_EQ(room.getUuidValue().get(), roomA);
}

TEST_F(RoomPresentersTest, SaveIsEnabledExactlyWhileTheNameIsNotEmpty) {
    buildEditor();
    typeName("A");
    typeName("");
    typeName(" ");
    // The first entry comes from building the presenter on an empty field. A single space counts
    // as a name, since the test is for an empty text and not for a blank one.
    EXPECT_EQ(saveEnabled->enabledCalls, (std::vector<bool>{false, true, false, true}));
}

TEST_F(RoomPresentersTest, CancelIsDisabledWhileNoRoomIsOpen) {
    buildEditor();
    writeRoom(roomA, "Hall");
    open(roomA);
    room.getUuidValue().set(std::nullopt);
    // One call on building, one when the room opens and one when its id is cleared. The button
    // follows the id alone, so clearing that is enough even though the room still has its name and
    // values.
    EXPECT_EQ(cancelEnabled->enabledCalls, (std::vector<bool>{false, true, false}));
}

TEST_F(RoomPresentersTest, ANewRoomStartsEmptyAfterTheOpenRoomIsWrittenWithItsLatestEdits) {
    writeRoom(roomA, "Hall", custom, 1);
    open(roomA);
    room.addGesture("Unsaved", 70); // an edit since the last write
    room.getMasterGainValue().set(-6.0f);
    buildEditor();
    roomMenu.state()->choose(1);
    typeName("Studio B");
    saveButton->click();

    const auto previous = stored(roomA);
    ASSERT_NE(previous, nullptr);
    // One gesture from the file plus the one added in memory. A count of 1 would mean that the new
    // room replaced the open one before its edits were written.
    EXPECT_EQ(previous->getNumGesture(), 2u);
    EXPECT_EQ(previous->getMasterGainValue().get(), -6.0f);
    EXPECT_EQ(roomPropertiesOf(*previous), custom);

    const auto uuid = room.getUuidValue().get();
    ASSERT_TRUE(uuid.has_value());
    EXPECT_TRUE(isCanonicalUuid(*uuid));
    EXPECT_NE(*uuid, roomA);
    EXPECT_EQ(room.getNameValue().get(), "Studio B");
    EXPECT_EQ(roomPropertiesOf(room), studio);
    // The new room is built in the same Room object that held Hall, so its gestures, samples and
    // master gain have to be cleared explicitly and not merely left out of the file.
    EXPECT_EQ(room.getNumGesture(), 0u);
    EXPECT_TRUE(room.getSamples().empty());
    EXPECT_EQ(room.getMasterGainValue().get(), 0.0f);
    const auto created = stored(*uuid);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->getNameValue().get(), "Studio B");
    EXPECT_EQ(roomPropertiesOf(*created), studio);
    EXPECT_EQ(created->getNumGesture(), 0u);
    EXPECT_FALSE(overlayShown->visibleCalls.back());
}

// Walks the declarations, so that a room setting added later is checked
// too: each is the name, a slider's value, or its initial value, in the open
// room and in its room.json, whatever the previous room held.
TEST_F(RoomPresentersTest, EveryRoomSettingOfANewRoomIsItsNameASliderValueOrItsInitialValue) {
    writeRoom(roomA, "Hall", custom, 1);
    open(roomA);
    // Given the same name and values that are expected afterwards, and called before the save, so
    // that a setting carried over from the old room cannot pass as one that was reset.
    test::moveEveryRoomSettingAway(room, "Studio B", studio);
    buildEditor();
    roomMenu.state()->choose(1);
    typeName("Studio B");
    saveButton->click();

    const auto uuid = room.getUuidValue().get();
    ASSERT_TRUE(uuid.has_value());
    ASSERT_NE(*uuid, roomA);
    test::expectNewRoomSettings(room, "Studio B", studio);
    const auto created = stored(*uuid);
    ASSERT_NE(created, nullptr);
    test::expectNewRoomSettings(*created, "Studio B", studio);
}

TEST_F(RoomPresentersTest, AFailedCreateLeavesTheOpenRoomAndTheFoldersAsTheyWere) {
    writeRoom(roomA, "Hall", custom, 1);
    open(roomA);
    failAt("createSubdirectory");
    buildEditor();
    roomMenu.state()->choose(1);
    typeName("Studio B");
    // A copy taken just before the click, so the comparison shows whether the failed attempt left
    // a folder behind.
    const auto folders = files->folders;
    saveButton->click();

    EXPECT_EQ(files->folders, folders);
    EXPECT_EQ(room.getUuidValue().get(), roomA);
    EXPECT_EQ(room.getNameValue().get(), "Hall");
    EXPECT_EQ(roomPropertiesOf(room), custom);
    EXPECT_EQ(room.getNumGesture(), 1u);
    EXPECT_TRUE(overlayShown->visibleCalls.back());
}

TEST_F(RoomPresentersTest, AFailedWriteAsksBeforeLeavingTheOpenRoomAndThenCreatesNothing) {
    writeRoom(roomA, "Hall", custom, 1);
    open(roomA);
    buildEditor();
    roomMenu.state()->choose(1);
    typeName("Studio B");
    // Set after the rooms are written and the editor is built, so it breaks only the writes the
    // Save click causes. Folders can still be created, which is why the folder list is compared as
    // well.
    failAt("writeFile");
    const auto folders = files->folders;
    const std::string saved = files->file(roomFile(roomA))->text;

    saveButton->click();
    ASSERT_EQ(questions->questions.size(), 1u);
    EXPECT_EQ(questions->questions[0],
              (test::AskedQuestion{"ROOM NOT SAVED",
                                   "The open room could not be saved. If you continue, the changes "
                                   "made since it was last saved are lost.",
                                   "Continue", "Cancel"}));
    EXPECT_TRUE(questions->pressCancel());
    EXPECT_EQ(room.getUuidValue().get(), roomA);

    // The first question was answered with Cancel, so this click starts the whole save again,
    // beginning with another attempt to write the open room.
    saveButton->click();
    EXPECT_TRUE(questions->pressConfirm()); // the new room.json cannot be written either
    ASSERT_EQ(questions->notices.size(), 1u) << "the refusal is told";
    EXPECT_EQ(questions->notices[0], kNotSaved);
    // The new room gets no further than its failed room.json, and no folder for it may remain. An
    // empty one would be left on disk with nothing to open in it.
    EXPECT_EQ(files->folders, folders);
    EXPECT_EQ(files->file(roomFile(roomA))->text, saved);
    EXPECT_EQ(room.getUuidValue().get(), roomA);
    EXPECT_EQ(room.getNameValue().get(), "Hall");
    EXPECT_EQ(roomPropertiesOf(room), custom);
    EXPECT_EQ(room.getNumGesture(), 1u);
    EXPECT_TRUE(overlayShown->visibleCalls.back());
}

TEST_F(RoomPresentersTest, AFailedSaveOfTheOpenRoomGivesItBackItsNameAndValues) {
    writeRoom(roomA, "Hall", custom);
    open(roomA);
    buildEditor();
    roomMenu.state()->choose(3);
    typeName("Great Hall");
    width.state()->moveTo(12.0f);
    failAt("writeFile");
    const std::string saved = files->file(roomFile(roomA))->text;
    saveButton->click();

    // The edit must be undone in memory too. Otherwise the open room would differ from its file,
    // and a later write of it would store a change the user was told had not been made.
    EXPECT_EQ(room.getNameValue().get(), "Hall");
    EXPECT_EQ(roomPropertiesOf(room), custom);
    EXPECT_EQ(files->file(roomFile(roomA))->text, saved);
    EXPECT_TRUE(overlayShown->visibleCalls.back());
    EXPECT_EQ(nameField.getText(), "Great Hall"); // the edit is still there to retry
    ASSERT_EQ(questions->notices.size(), 1u) << "the refusal is told";
    EXPECT_EQ(questions->notices[0], kNotSaved);
}

TEST_F(RoomPresentersTest, ARoomClaimedElsewhereIsNeverWrittenFromTheRoomEditor) {
    writeRoom(roomA, "Hall", custom, 1);
    open(roomA);
    // Set after opening, so the room is loaded normally and only writing to it is barred.
    roomInUse.set(true);
    buildEditor();
    const std::string saved = files->file(roomFile(roomA))->text;

    roomMenu.state()->choose(3);
    typeName("Great Hall");
    saveButton->click();
    ASSERT_EQ(questions->notices.size(), 1u);
    EXPECT_EQ(
        questions->notices[0],
        (test::ShownNotice{
            "ROOM IN USE",
            "This room is open in another instance, so its settings cannot be saved here.", "OK"}));
    EXPECT_EQ(room.getNameValue().get(), "Hall");

    // A new room is a room of this instance: it is made, and the claimed room
    // is left as it is on disk.
    roomMenu.state()->choose(1);
    typeName("Studio B");
    saveButton->click();
    // The usual write of the open room before a new one is made has to be skipped here, because
    // the file belongs to the instance that claimed it.
    EXPECT_EQ(files->file(roomFile(roomA))->text, saved);
    ASSERT_TRUE(room.getUuidValue().get().has_value());
    EXPECT_NE(*room.getUuidValue().get(), roomA);
    EXPECT_EQ(room.getNameValue().get(), "Studio B");
}

// There are no settings to edit while no room is open: an unnamed room
// edited in memory would never reach the disk.
TEST_F(RoomPresentersTest, EditRoomOpensNothingWhileNoRoomIsOpen) {
    writeRoom(roomA, "Hall", custom);
    buildEditor();
    const std::size_t moves = sliderMoves();
    roomMenu.state()->choose(3);
    EXPECT_TRUE(overlayShown->visibleCalls.empty());
    EXPECT_EQ(mode.get(), RoomMode::New);
    EXPECT_EQ(sliderMoves(), moves);

    // Once a room is open, Edit Room shows it.
    open(roomA);
    roomMenu.state()->choose(3);
    EXPECT_EQ(overlayShown->visibleCalls, std::vector<bool>{true});
    EXPECT_EQ(mode.get(), RoomMode::Edit);
}

TEST_F(RoomPresentersTest, SavingInEditModeWithoutAnOpenRoomCreatesOne) {
    buildEditor();
    // Sets the mode directly, because the menu does not enter edit mode while no room is open.
    // Save must then go by the missing id and not by the mode.
    mode.set(RoomMode::Edit);
    typeName("First");
    setSliders(custom);
    saveButton->click();
    const auto uuid = room.getUuidValue().get();
    ASSERT_TRUE(uuid.has_value());
    EXPECT_EQ(roomPropertiesOf(*stored(*uuid)), custom);
    EXPECT_EQ(stored(*uuid)->getNameValue().get(), "First");
}

TEST_F(RoomPresentersTest, DestroyedPresentersLeaveTheWidgetsWithoutListeners) {
    buildEditor();
    buildRoomList();
    presenters.clear();
    // The widgets belong to the fixture and outlive the presenters, so a listener left behind
    // would be called on a destroyed object at the next change.
    EXPECT_EQ(roomMenu.state()->listeners.size(), 0u);
    EXPECT_EQ(nameField.state()->listeners.size(), 0u);
    EXPECT_EQ(sizePreset.state()->listeners.size(), 0u);
    EXPECT_EQ(material.state()->listeners.size(), 0u);
    for (const test::FakeSlider* s : sliders)
        EXPECT_EQ(s->state()->listeners.size(), 0u);
    // These views were handed over to the presenters and have to go with them, in contrast to the
    // widgets checked above.
    EXPECT_TRUE(saveButton->destroyed && title->destroyed && questions->destroyed &&
                preview->destroyed);
    EXPECT_TRUE(menu->destroyed && switchQuestions->destroyed);
}

// --- room menu -----------------------------------------------------------

TEST_F(RoomPresentersTest, OpenRoomListsTheRoomsOnDiskByNameEachTimeTheMenuOpens) {
    writeRoom(roomA, "b");
    writeRoom(roomB, "B");
    open(roomA);
    buildRoomList();
    menu->open();
    // Capitals come before small letters, as in a plain character comparison: B, then a, then b.
    // Ignoring case would put the a of the second list first.
    EXPECT_EQ(menu->roomLists.back(), (std::vector<RoomEntry>{{roomB, "B"}, {roomA, "b"}}));
    writeRoom(roomC, "a"); // made by another instance
    // No presenter is told about the new folder, so it can appear only because the disk is read
    // again on opening the menu.
    menu->open();
    EXPECT_EQ(menu->roomLists.back(),
              (std::vector<RoomEntry>{{roomB, "B"}, {roomC, "a"}, {roomA, "b"}}));
}

TEST_F(RoomPresentersTest, TheCommandsOnTheOpenRoomAreOfferedOnlyWhileOneIsOpen) {
    writeRoom(roomA, "Hall");
    buildRoomList();
    menu->open();
    // The list is offered even with no room open, since picking from it is the way to open one.
    // Only the flag for the commands on the open room is false.
    EXPECT_EQ(menu->roomOpenCalls, std::vector<bool>{false});
    EXPECT_EQ(menu->roomLists.back(), (std::vector<RoomEntry>{{roomA, "Hall"}}));
    menu->pick(roomA);
    menu->open();
    EXPECT_EQ(menu->roomOpenCalls, (std::vector<bool>{false, true}));
}

TEST_F(RoomPresentersTest, ChoosingAnotherRoomWritesTheOpenRoomFirst) {
    writeRoom(roomA, "Hall");
    writeRoom(roomB, "Booth", custom);
    open(roomA);
    buildRoomList();
    room.addGesture("Unsaved", 60);
    menu->pick(roomB);
    EXPECT_EQ(room.getUuidValue().get(), roomB);
    EXPECT_EQ(room.getNameValue().get(), "Booth");
    EXPECT_EQ(room.getNumGesture(), 0u);

    menu->pick(roomA);
    // The gesture existed only in memory when roomB was picked, so finding it again after the way
    // back proves that it went through the file.
    EXPECT_EQ(room.getNumGesture(), 1u);
    EXPECT_EQ(room.getGesture(0).getNameValue().get(), "Unsaved");
    EXPECT_TRUE(switchQuestions->questions.empty());
}

TEST_F(RoomPresentersTest, SwitchingAwayFromARoomClaimedElsewhereWritesNothing) {
    writeRoom(roomA, "Hall");
    writeRoom(roomB, "Booth");
    open(roomA);
    roomInUse.set(true);
    buildRoomList();
    room.addGesture("Not ours", 60);
    const std::string saved = files->file(roomFile(roomA))->text;
    menu->pick(roomB);
    EXPECT_EQ(files->file(roomFile(roomA))->text, saved);
    EXPECT_EQ(room.getUuidValue().get(), roomB);
    // Not writing a claimed room is not a failure to save, so the user is not asked about lost
    // changes.
    EXPECT_TRUE(switchQuestions->questions.empty());
}

TEST_F(RoomPresentersTest, AFailedWriteAsksBeforeSwitchingRooms) {
    writeRoom(roomA, "Hall");
    writeRoom(roomB, "Booth");
    open(roomA);
    buildRoomList();
    room.addGesture("Unsaved", 60);
    failAt("writeFile");
    menu->pick(roomB);
    ASSERT_EQ(switchQuestions->questions.size(), 1u);
    EXPECT_EQ(switchQuestions->questions[0].title, "ROOM NOT SAVED");
    EXPECT_TRUE(switchQuestions->pressCancel());
    EXPECT_EQ(room.getUuidValue().get(), roomA);
    // Cancel keeps the unsaved gesture, so the user can still try to save it. Continue, further
    // down, gives it up.
    EXPECT_EQ(room.getNumGesture(), 1u);

    menu->pick(roomB);
    EXPECT_TRUE(switchQuestions->pressConfirm());
    EXPECT_EQ(room.getUuidValue().get(), roomB);
}

TEST_F(RoomPresentersTest, DeleteRoomRemovesTheOpenRoomsFolderAndOpensTheFirstRoomLeft) {
    writeRoom(roomA, "A");
    writeRoom(roomB, "B");
    writeRoom(roomC, "C");
    open(roomA);
    buildEditor();
    roomMenu.state()->choose(4);
    EXPECT_FALSE(files->exists(folder(roomA)));
    // With A gone, B is the first of the remaining names. The deleted room must not be written on
    // the way to it, as that would bring its folder back.
    EXPECT_EQ(room.getUuidValue().get(), roomB);
    EXPECT_EQ(room.getNameValue().get(), "B");
    EXPECT_TRUE(questions->questions.empty());
    EXPECT_TRUE(overlayShown->visibleCalls.empty());
}

TEST_F(RoomPresentersTest, DeletingTheLastRoomLeavesNoneOfItsGesturesAndOpensTheNewRoomEditor) {
    writeRoom(roomA, "Only", custom, 2);
    open(roomA);
    room.addSample({"bee.wav", 48000.0f, "b.wav", 1});
    room.getMasterGainValue().set(-6.0f);
    ASSERT_EQ(room.getNumGesture(), 2u);
    buildEditor();
    roomMenu.state()->choose(3); // mode edit, name "Only" in the field
    // Hides the overlay without leaving edit mode or clearing the name, so the delete below has to
    // reset both and show the overlay itself.
    overlay.setVisible(false);
    nameField.state()->deliverPending();

    roomMenu.state()->choose(4);
    nameField.state()->deliverPending();
    // No room is left to load over the old content, so the delete itself has to empty the room:
    // id, gestures, samples and master gain.
    EXPECT_FALSE(files->exists(folder(roomA)));
    EXPECT_FALSE(room.getUuidValue().get().has_value());
    EXPECT_EQ(room.getNumGesture(), 0u);
    EXPECT_TRUE(room.getSamples().empty());
    EXPECT_EQ(room.getMasterGainValue().get(), 0.0f);
    EXPECT_EQ(mode.get(), RoomMode::New);
    EXPECT_EQ(title->texts.back(), "NEW ROOM");
    EXPECT_EQ(nameField.getText(), "");
    EXPECT_TRUE(overlayShown->visibleCalls.back());
    EXPECT_FALSE(cancelEnabled->enabledCalls.back());
    EXPECT_FALSE(saveEnabled->enabledCalls.back());

    // The next Save makes a new room from the sliders as they were left; the
    // deleted room is not written back.
    typeName("Fresh");
    saveButton->click();
    EXPECT_FALSE(files->exists(folder(roomA)));
    ASSERT_TRUE(room.getUuidValue().get().has_value());
    // Choosing New Room would have put the sliders on studio. Reaching the editor through a delete
    // leaves them on the custom values that Edit Room had shown.
    EXPECT_EQ(roomPropertiesOf(*stored(*room.getUuidValue().get())), custom);
}

TEST_F(RoomPresentersTest, DeleteRoomDoesNothingWithoutARoomForAClaimedRoomOrWhenTheFolderStays) {
    writeRoom(roomA, "A");
    writeRoom(roomB, "B");
    buildEditor();
    roomMenu.state()->choose(4); // no room open
    // Both folders are checked, since a delete without an open room must not fall back to the
    // first room in the list.
    EXPECT_TRUE(files->exists(folder(roomA)) && files->exists(folder(roomB)));

    open(roomA);
    roomInUse.set(true);
    roomMenu.state()->choose(4);
    EXPECT_TRUE(files->exists(folder(roomA)));
    EXPECT_EQ(room.getUuidValue().get(), roomA);

    // Lifts the claim so that the failing folder removal is the only thing left to stop the
    // delete.
    roomInUse.set(false);
    failAt("deleteSubdirectory");
    roomMenu.state()->choose(4);
    EXPECT_TRUE(files->exists(folder(roomA)));
    // The room stays open when its folder could not be removed. Closing it would suggest that it
    // was gone while it still showed up in the list.
    EXPECT_EQ(room.getUuidValue().get(), roomA);
    EXPECT_TRUE(overlayShown->visibleCalls.empty());
}

} // namespace
} // namespace tk::qel::core
