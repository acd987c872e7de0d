// The room editor overlay in the editor window, over a real plug-in instance
// and a room store in a temporary folder, with no display: the room menu's
// commands open it, and what Save and "Delete Room" leave on disk (folders,
// room.json), including a name already taken, a changed room with gestures,
// a room another instance holds and a disk that refuses the write.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/IJsonSerializer.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/header/RoomMenuAdapter.h"
#include "support/plugin/EditorWindow.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/ScopedFileSizeLimit.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

using test::openEditor;
using test::roomFolders;

// Row numbers for rowSlider, counted from the top of the overlay's form. They must change with the
// order of the rows.
constexpr int kWidth = 0;
constexpr int kAbsorption = 3;
constexpr int kRt60 = 6;

void dispatch() {
    test::runMessages(30);
}

// The click is only posted by triggerClick, so the messages are run before returning and callers
// can check its result at once.
void click(juce::Button& button) {
    button.triggerClick();
    dispatch();
}

// Picks a command of the window's room menu, as its popup does.
void chooseFromRoomMenu(PluginEditor& editor, int id) {
    juce::ComboBox& box = editor.header().roomMenuBox();
    // Fills the box with the menu's commands first, so that the wanted id is there to be selected.
    // No rooms are listed, as only commands are picked here.
    RoomMenuAdapter(editor.header().roomButton(), box).setRooms({});
    box.setSelectedId(id, juce::sendNotificationSync);
    dispatch();
}

void typeRoomName(RoomComponent& overlay, const juce::String& name) {
    // The true asks for a change notification, without which Save would not learn that the name
    // has changed.
    overlay.nameEditor().setText(name, true);
    dispatch();
}

// Runs the whole plug-in on a temporary store. A test calls open first and then works as a user
// would, through the menu, the name field and the buttons, and checks both the room in memory and
// its room.json on disk.
class RoomEditor : public ::testing::Test {
protected:
    // The editor refers to its processor, so it has to go first. Both go before the temporary
    // folders, which are a member of the fixture.
    void TearDown() override {
        editor.reset();
        processor.reset();
    }

    void open() {
        editor = openEditor(*processor);
        ASSERT_NE(editor, nullptr);
        // The first-run offer of a fresh store is not what these tests are about.
        editor->firstRunPanel().setVisible(false);
    }

    RoomComponent& overlay() { return editor->roomOverlay(); }

    void pick(int id) { chooseFromRoomMenu(*editor, id); }
    void typeName(const juce::String& name) { typeRoomName(overlay(), name); }

    // Gives an empty string when no room is open, so the tests can compare uuids without testing
    // for a value first.
    std::string openUuid() const { return processor->room.getUuidValue().get().value_or(""); }

    // A room's folder is named after its uuid, not its name, which is why renaming leaves the
    // folder where it is.
    juce::File roomJson(const std::string& uuid) const {
        return folders.root().getChildFile(uuid).getChildFile("room.json");
    }

    // A missing file is read as empty text and parses to a void var, whose properties read as
    // empty, so a check on the name fails instead of crashing.
    juce::var readRoom(const std::string& uuid) const {
        return juce::JSON::parse(roomJson(uuid).loadFileAsString());
    }

    // Declared before the processor so that the temporary store is in place when the processor
    // starts and looks for its rooms.
    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
    std::unique_ptr<PluginEditor> editor;
};

// On an empty store the plug-in already has a room open, "My First Room". The new one must get a
// folder of its own and become the open room, leaving the first one's file alone.
TEST_F(RoomEditor, NewRoomWritesItsFolderAndRoomJsonAndOpensIt) {
    open();
    const std::string first = openUuid();
    ASSERT_FALSE(first.empty());

    pick(RoomMenuAdapter::kNewRoomId);
    ASSERT_TRUE(overlay().isVisible());
    EXPECT_EQ(overlay().header().titleLabel().getText(), "NEW ROOM");
    EXPECT_TRUE(overlay().nameEditor().isEmpty());
    EXPECT_FALSE(overlay().saveButton().isEnabled());
    // The Studio size.
    EXPECT_EQ(overlay().sizePresetBox().getText(), "Studio");

    typeName("Hall");
    ASSERT_TRUE(overlay().saveButton().isEnabled());
    click(overlay().saveButton());

    EXPECT_FALSE(overlay().isVisible());
    const std::string hall = openUuid();
    ASSERT_NE(hall, first);
    EXPECT_EQ(processor->room.getNameValue().get(), "Hall");
    const juce::var json = readRoom(hall);
    EXPECT_EQ(json["name"].toString(), "Hall");
    // The Studio preset, 6 by 3 by 5 metres, reaches the file although only a name was typed.
    EXPECT_EQ(static_cast<float>(json["size"]["width"]), 6.0f);
    EXPECT_EQ(static_cast<float>(json["size"]["height"]), 3.0f);
    EXPECT_EQ(static_cast<float>(json["size"]["depth"]), 5.0f);
    EXPECT_EQ(readRoom(first)["name"].toString(), "My First Room");
    EXPECT_EQ(roomFolders(folders).size(), 2u);
}

// Saving in edit mode writes to the same uuid, so the folder count stays at 1. Had the rename made
// a new room, there would be 2.
TEST_F(RoomEditor, EditRoomRenamesTheOpenRoomInItsOwnFolder) {
    open();
    const std::string uuid = openUuid();
    pick(RoomMenuAdapter::kEditRoomId);
    ASSERT_TRUE(overlay().isVisible());
    EXPECT_EQ(overlay().header().titleLabel().getText(), "ROOM SETTINGS");
    EXPECT_EQ(overlay().nameEditor().getText(), "My First Room");
    EXPECT_TRUE(overlay().cancelButton().isEnabled());

    typeName("Attic");
    click(overlay().saveButton());
    EXPECT_FALSE(overlay().isVisible());
    EXPECT_EQ(openUuid(), uuid);
    EXPECT_EQ(readRoom(uuid)["name"].toString(), "Attic");
    EXPECT_EQ(roomFolders(folders).size(), 1u);

    // Cancel closes without writing.
    pick(RoomMenuAdapter::kEditRoomId);
    typeName("Cellar");
    click(overlay().cancelButton());
    EXPECT_FALSE(overlay().isVisible());
    // Both the file and the room in memory must still say "Attic": what is typed in the overlay
    // stays there until Save.
    EXPECT_EQ(readRoom(uuid)["name"].toString(), "Attic");
    EXPECT_EQ(processor->room.getNameValue().get(), "Attic");
}

TEST_F(RoomEditor, SizeByPresetAndBySliderAndTheWallMaterialAreSavedAsTheSlidersShowThem) {
    open();
    const std::string uuid = openUuid();
    RoomComponent& o = overlay();
    // The room keeps its values as float while a slider holds a double. Narrowing here allows
    // exact comparison with the room and the file.
    const auto sliderValue = [&o](int row) {
        return static_cast<float>(o.rowSlider(row).getValue());
    };

    pick(RoomMenuAdapter::kEditRoomId);
    o.sizePresetBox().setSelectedId(12, juce::sendNotificationSync); // Cathedral
    click(o.saveButton());
    juce::var json = readRoom(uuid);
    EXPECT_EQ(static_cast<float>(json["size"]["width"]), 25.0f);
    EXPECT_EQ(static_cast<float>(json["size"]["height"]), 22.0f);
    EXPECT_EQ(static_cast<float>(json["size"]["depth"]), 30.0f);
    // The preset brings its material along.
    EXPECT_EQ(static_cast<float>(json["acoustics"]["rt60"]), sliderValue(kRt60));
    EXPECT_EQ(processor->room.getWidthValue().get(), 25.0f);

    pick(RoomMenuAdapter::kEditRoomId);
    // After reopening, the box again shows the preset that matches the saved room, 25 by 22 by 30.
    EXPECT_EQ(o.sizePresetBox().getText(), "Cathedral");
    o.rowSlider(kWidth).setValue(7.5, juce::sendNotificationSync);
    EXPECT_EQ(o.sizePresetBox().getText(), "Custom");
    o.materialBox().setSelectedId(5, juce::sendNotificationSync); // Carpet
    EXPECT_EQ(o.materialBox().getText(), "Carpet");
    // Noted after the material is chosen and before Save, so it is the value shown on the slider
    // that must arrive in the file.
    const float absorption = sliderValue(kAbsorption);
    click(o.saveButton());
    json = readRoom(uuid);
    EXPECT_EQ(static_cast<float>(json["size"]["width"]), 7.5f);
    // Only the width was changed by hand, so the depth is still the 30 of the Cathedral preset.
    EXPECT_EQ(static_cast<float>(json["size"]["depth"]), 30.0f);
    EXPECT_EQ(static_cast<float>(json["acoustics"]["absorption"]), absorption);
    EXPECT_EQ(processor->room.getAbsorptionValue().get(), absorption);
}

// Deletes twice: first with another room left to fall back on, then with none. In the second case
// no room is open, and the overlay comes up by itself to make one.
TEST_F(RoomEditor, DeleteRoomRemovesTheOpenRoomsFolderAndOpensAnotherOrAsksForANewOne) {
    open();
    const std::string first = openUuid();
    pick(RoomMenuAdapter::kNewRoomId);
    typeName("Second");
    click(overlay().saveButton());
    const std::string second = openUuid();
    ASSERT_NE(second, first);

    pick(RoomMenuAdapter::kDeleteRoomId);
    EXPECT_FALSE(folders.root().getChildFile(second).exists());
    EXPECT_EQ(openUuid(), first);
    EXPECT_EQ(processor->room.getNameValue().get(), "My First Room");
    EXPECT_FALSE(overlay().isVisible());

    // The last room gone, a new one must be made: Cancel is unavailable.
    pick(RoomMenuAdapter::kDeleteRoomId);
    EXPECT_TRUE(roomFolders(folders).empty());
    EXPECT_FALSE(processor->room.getUuidValue().get().has_value());
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(overlay().header().titleLabel().getText(), "NEW ROOM");
    EXPECT_FALSE(overlay().cancelButton().isEnabled());
    typeName("Fresh start");
    click(overlay().saveButton());
    ASSERT_EQ(roomFolders(folders).size(), 1u);
    EXPECT_EQ(readRoom(openUuid())["name"].toString(), "Fresh start");
}

// The uniqueness check comes before any write, so there is still one folder and the first room
// stays open.
TEST_F(RoomEditor, ANameAnotherRoomHasIsToldOnTheOverlaysPanelAndNothingIsWritten) {
    open();
    const std::string first = openUuid();
    pick(RoomMenuAdapter::kNewRoomId);
    typeName("My First Room");
    click(overlay().saveButton());

    ConfirmationComponent& panel = overlay().confirmation();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.titleLabel().getText(), "NAME ALREADY IN USE");
    EXPECT_EQ(panel.confirmButton().getButtonText(), "OK");
    EXPECT_FALSE(overlay().preview().isVisible());
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(roomFolders(folders).size(), 1u);
    EXPECT_EQ(openUuid(), first);

    click(panel.confirmButton());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(overlay().preview().isVisible());
    // Only the message is gone. The overlay stays, so the user can type another name.
    EXPECT_TRUE(overlay().isVisible());
}

// A room with a gesture on disk, opened by the processor.
class RoomEditorWithGestures : public RoomEditor {
protected:
    // The state handed to the processor is the text of the room's uuid and nothing more. By now
    // the fixture's constructor has written the prepared room to disk, so it can be loaded; the
    // gesture count confirms that it was.
    void SetUp() override {
        ASSERT_TRUE(prepared.ok);
        processor->setStateInformation(prepared.uuid.data(),
                                       static_cast<int>(prepared.uuid.size()));
        ASSERT_EQ(processor->room.getNumGesture(), 1u);
    }

    // A member of the derived fixture, hence built after the base's folders, whose root it needs,
    // and also after the processor.
    test::PreparedRoom prepared{folders.root(), 1};
};

// A changed width in a room that has gestures is not saved at once. The first Save is answered
// with Cancel and must leave file and memory alone; the second is answered with Continue and
// writes the width without losing the gesture.
TEST_F(RoomEditorWithGestures, ChangedPropertiesAreAskedAboutCancelKeepsTheRoomContinueSaves) {
    open();
    const juce::String before = roomJson(prepared.uuid).loadFileAsString();
    const float width = processor->room.getWidthValue().get();

    pick(RoomMenuAdapter::kEditRoomId);
    overlay().rowSlider(kWidth).setValue(width + 2.0, juce::sendNotificationSync);
    click(overlay().saveButton());
    ConfirmationComponent& panel = overlay().confirmation();
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.titleLabel().getText(), "CHANGE ROOM PROPERTIES?");
    EXPECT_EQ(panel.confirmButton().getButtonText(), "Continue");
    EXPECT_EQ(panel.cancelButton().getButtonText(), "Cancel");
    EXPECT_FALSE(overlay().preview().isVisible());

    click(panel.cancelButton());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(overlay().preview().isVisible());
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(roomJson(prepared.uuid).loadFileAsString(), before);
    EXPECT_EQ(processor->room.getWidthValue().get(), width);

    // The slider still holds the changed width after Cancel, so pressing Save again asks the same
    // question.
    click(overlay().saveButton());
    ASSERT_TRUE(panel.isVisible());
    click(panel.confirmButton());
    EXPECT_FALSE(overlay().isVisible());
    EXPECT_EQ(static_cast<float>(readRoom(prepared.uuid)["size"]["width"]), width + 2.0f);
    EXPECT_EQ(processor->room.getNumGesture(), 1u);
    EXPECT_EQ(readRoom(prepared.uuid)["gestures"].size(), 1);
}

// The fixture's processor has the prepared room loaded, so a second one given the same uuid finds
// it in use. Only the second gets an editor here, so the tests' helpers taking an editor or
// overlay are called directly.
TEST_F(RoomEditorWithGestures, ARoomAnotherInstanceHoldsIsNeverWrittenNorDeleted) {
    PluginProcessor second;
    second.setStateInformation(prepared.uuid.data(), static_cast<int>(prepared.uuid.size()));
    ASSERT_TRUE(second.appState.getRoomInUseValue().get());
    std::unique_ptr<PluginEditor> secondEditor = openEditor(second);
    RoomComponent& o = secondEditor->roomOverlay();
    const juce::String before = roomJson(prepared.uuid).loadFileAsString();

    chooseFromRoomMenu(*secondEditor, RoomMenuAdapter::kEditRoomId);
    typeRoomName(o, "Taken over");
    click(o.saveButton());
    ASSERT_TRUE(o.confirmation().isVisible());
    EXPECT_EQ(o.confirmation().titleLabel().getText(), "ROOM IN USE");
    click(o.confirmation().confirmButton());
    EXPECT_EQ(roomJson(prepared.uuid).loadFileAsString(), before);
    EXPECT_EQ(second.room.getNameValue().get(), "Prepared room");

    chooseFromRoomMenu(*secondEditor, RoomMenuAdapter::kDeleteRoomId);
    // The delete is refused: the file is still there and the second instance keeps the room open.
    EXPECT_TRUE(roomJson(prepared.uuid).existsAsFile());
    EXPECT_EQ(second.room.getUuidValue().get(), prepared.uuid);

    // A new room from the second instance leaves the held one as it was.
    chooseFromRoomMenu(*secondEditor, RoomMenuAdapter::kNewRoomId);
    typeRoomName(o, "Own room");
    click(o.saveButton());
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(roomJson(prepared.uuid).loadFileAsString(), before);
    // Checked before the value is dereferenced below.
    ASSERT_TRUE(second.room.getUuidValue().get().has_value());
    EXPECT_NE(*second.room.getUuidValue().get(), prepared.uuid);
    EXPECT_EQ(readRoom(*second.room.getUuidValue().get())["name"].toString(), "Own room");
    // The editor must be gone before the processor it was opened on, which lives until the end of
    // the test.
    secondEditor.reset();
}

// Tries Save under a file size limit too small for room.json, first for an edit and then for a new
// room. Name, uuid, gesture count, file text and number of folders must all come out unchanged.
TEST_F(RoomEditorWithGestures, ASaveTheDiskRefusesLeavesTheOpenRoomAndItsFilesAsTheyWere) {
    open();
    const juce::String before = roomJson(prepared.uuid).loadFileAsString();
    const auto foldersBefore = roomFolders(folders).size();

    pick(RoomMenuAdapter::kEditRoomId);
    typeName("Renamed");
    {
        // The limit holds until the end of the block, so the click that saves must be inside it,
        // and the checks after it run without the limit.
        const test::ScopedFileSizeLimit full(16);
        click(overlay().saveButton());
    }
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(processor->room.getNameValue().get(), "Prepared room");
    EXPECT_EQ(roomJson(prepared.uuid).loadFileAsString(), before);
    ASSERT_TRUE(overlay().confirmation().isVisible()) << "the refusal is told";
    EXPECT_EQ(overlay().confirmation().titleLabel().getText(), "ROOM NOT SAVED");
    click(overlay().confirmation().confirmButton());

    // A new room: the open room cannot be written first, and neither can
    // the new one once the user goes on.
    pick(RoomMenuAdapter::kNewRoomId);
    typeName("Elsewhere");
    {
        // Two refusals follow each other, so the limit must cover both clicks on the panel. The
        // first message is about the open room; confirming it goes on to write the new room, which
        // fails in turn and brings up the second.
        const test::ScopedFileSizeLimit full(16);
        click(overlay().saveButton());
        ASSERT_TRUE(overlay().confirmation().isVisible());
        EXPECT_EQ(overlay().confirmation().titleLabel().getText(), "ROOM NOT SAVED");
        click(overlay().confirmation().confirmButton());
        ASSERT_TRUE(overlay().confirmation().isVisible()) << "the new room's refusal is told";
        EXPECT_NE(overlay().confirmation().messageLabel().getText().indexOf("could not write"), -1);
        click(overlay().confirmation().confirmButton());
    }
    EXPECT_TRUE(overlay().isVisible());
    EXPECT_EQ(processor->room.getUuidValue().get(), prepared.uuid);
    EXPECT_EQ(processor->room.getNameValue().get(), "Prepared room");
    EXPECT_EQ(processor->room.getNumGesture(), 1u);
    // The failed new room must not leave a folder of its own behind.
    EXPECT_EQ(roomFolders(folders).size(), foldersBefore);
    EXPECT_EQ(roomJson(prepared.uuid).loadFileAsString(), before);
}

} // namespace
} // namespace tk::qel
