// The header's room menu in a real window (its popup needs a display): it
// lists the rooms of the data folder, and choosing one writes the open room
// first and then opens the chosen one; a room another instance holds is
// never written; with no room open it is the way to one.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/factory/IStorageFactory.h"
#include "core/import/GestureLoadStates.h"
#include "core/model/gesture/Gesture.h"
#include "core/storage/IRoomCreator.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/Patience.h"
#include "support/plugin/EditorWindow.h"
#include "support/plugin/GestureListFixture.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/PreparedRoom.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

template <typename Condition>
bool waitForMenu(Condition condition) {
    return test::runMessagesUntil(condition, test::kScreenPatience);
}

// Clicks the room button until its menu shows: on a loaded machine the popup
// sometimes closes again before the test sees it, and a user clicks again.
::testing::AssertionResult openRoomMenu(HeaderComponent& header) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        header.roomButton().triggerClick();
        if (test::runMessagesUntil([&] { return header.roomMenuBox().isPopupActive(); },
                                   test::kScreenPatience / 10))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the room menu never showed";
}

// An editor in a window of its own on the display.
struct OpenWindow {
    explicit OpenWindow(PluginProcessor& processor)
        : editor(std::make_unique<PluginEditor>(processor)) {
        editor->setTopLeftPosition(20, 20);
        editor->addToDesktop(0);
        editor->setVisible(true);
    }
    ~OpenWindow() {
        juce::PopupMenu::dismissAllActiveMenus();
        editor.reset();
    }
    // Opens the room menu with a click on the room button and picks the
    // entry `id` (1 New Room, 3 Edit Room, 4 Delete Room, 100 + i the room at
    // index i, rooms listed by name), as the popup does.
    void choose(int id) {
        HeaderComponent& header = editor->header();
        ASSERT_TRUE(openRoomMenu(header));
        // The popup opens on the next message.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        header.roomMenuBox().setSelectedId(id, juce::sendNotificationSync);
        juce::PopupMenu::dismissAllActiveMenus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    void chooseRoom(int index) { choose(100 + index); }
    // Answers the notice the editor opened with, as the user does first.
    void dismissNotice() {
        ASSERT_TRUE(editor->confirmation().isVisible());
        editor->confirmation().confirmButton().triggerClick();
        ASSERT_TRUE(waitForMenu([&] { return !editor->confirmation().isVisible(); }));
    }
    std::unique_ptr<PluginEditor> editor;
};

std::string roomJson(const test::TestFolders& folders, const std::string& uuid) {
    return folders.root()
        .getChildFile(uuid)
        .getChildFile("room.json")
        .loadFileAsString()
        .toStdString();
}

TEST(RoomMenu, ChoosingARoomWritesTheOpenOneFirstAndNeverWritesAClaimedOne) {
    test::TestFolders folders;
    PluginProcessor first;
    PluginProcessor second;
    auto firstWindow = std::make_unique<OpenWindow>(first);
    { const OpenWindow secondWindow(second); }
    const std::string roomA = first.room.getUuidValue().get().value_or("");
    const std::string roomB = second.room.getUuidValue().get().value_or("");
    ASSERT_FALSE(roomA.empty());
    ASSERT_FALSE(roomB.empty());
    ASSERT_EQ(second.room.getNameValue().get(), "My First Room (2)");

    // The menu lists both rooms: "My First Room" (100), then "(2)" (101).
    first.room.getNameValue().set("Attic");
    firstWindow->chooseRoom(1);
    ASSERT_EQ(first.room.getUuidValue().get(), roomB);
    EXPECT_NE(roomJson(folders, roomA).find("\"Attic\""), std::string::npos)
        << "the open room is written before the switch";
    // The second instance holds that room: this one is told and stays silent.
    EXPECT_TRUE(first.appState.getRoomInUseValue().get());
    EXPECT_TRUE(firstWindow->editor->roomInUseNotice().isVisible());

    // Back to the first room (now listed as "Attic", index 0): the claimed
    // room is left as it was.
    const std::string claimedBefore = roomJson(folders, roomB);
    first.room.getNameValue().set("Must not reach the disk");
    firstWindow->chooseRoom(0);
    EXPECT_EQ(first.room.getUuidValue().get(), roomA);
    EXPECT_EQ(roomJson(folders, roomB), claimedBefore);
    EXPECT_FALSE(first.appState.getRoomInUseValue().get());
    EXPECT_FALSE(firstWindow->editor->roomInUseNotice().isVisible());
    firstWindow.reset();
}

// A room made on disk as the room editor makes it, open in `processor`.
bool makeRoomOnDisk(PluginProcessor& processor, const std::string& name) {
    return core::storageFactory()
        .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                           std::make_unique<JsonSerializerAdapter>(), processor.room)
        ->create(name);
}

const std::string kMissingRoom = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";

// The editor of a processor whose session names a room whose folder is
// gone: the views covered, the notice answered as the user does first.
std::unique_ptr<OpenWindow> openOnMissingRoom(PluginProcessor& processor) {
    processor.setStateInformation(kMissingRoom.data(), static_cast<int>(kMissingRoom.size()));
    auto window = std::make_unique<OpenWindow>(processor);
    EXPECT_TRUE(window->editor->noRoomCover().isVisible());
    window->dismissNotice();
    return window;
}

// With no room open (the session's room could not be opened), the menu
// still lists the rooms on disk under an enabled Open Room and greys out the
// commands on the open room; opening a room takes the cover off the views,
// and an edit reaches that room's folder.
TEST(RoomMenu, WithNoRoomOpenOpenRoomListsTheRoomsAndOpeningOneEndsTheCover) {
    test::TestFolders folders;
    std::string hall;
    {
        PluginProcessor maker;
        ASSERT_TRUE(makeRoomOnDisk(maker, "Hall"));
        hall = maker.room.getUuidValue().get().value_or("");
    }
    PluginProcessor processor;
    auto window = openOnMissingRoom(processor);
    PluginEditor& editor = *window->editor;

    HeaderComponent& header = editor.header();
    ASSERT_TRUE(openRoomMenu(header));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    std::vector<std::string> offered;
    for (juce::PopupMenu::MenuItemIterator it(*header.roomMenuBox().getRootMenu(), true);
         it.next();) {
        const auto& item = it.getItem();
        if (item.text == "Edit Room" || item.text == "Delete Room") {
            EXPECT_FALSE(item.isEnabled) << item.text;
        } else {
            EXPECT_TRUE(item.isEnabled) << item.text;
        }
        if (item.itemID >= 100)
            offered.push_back(item.text.toStdString());
    }
    EXPECT_EQ(offered, std::vector<std::string>{"Hall"});
    juce::PopupMenu::dismissAllActiveMenus();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);

    // Neither command on the open room acts without one.
    window->choose(3);
    EXPECT_FALSE(editor.roomOverlay().isVisible());
    window->choose(4);
    EXPECT_TRUE(folders.root().getChildFile(hall).isDirectory());

    window->chooseRoom(0);
    ASSERT_EQ(processor.room.getUuidValue().get(), hall);
    EXPECT_FALSE(editor.noRoomCover().isVisible());
    ASSERT_TRUE(
        waitForMenu([&] { return processor.appState.getRoomOpenFaultValue().get().empty(); }));
    editor.editView().gestureList().addButton().triggerClick();
    const juce::File json = folders.root().getChildFile(hall).getChildFile("room.json");
    EXPECT_TRUE(waitForMenu([&] { return json.loadFileAsString().contains("New Gesture"); }));
    EXPECT_FALSE(folders.root().getChildFile(kMissingRoom).exists());
    window.reset();
}

// "New Room" is the other way out: the room editor opens above the cover,
// and the room it makes takes the cover away.
TEST(RoomMenu, WithNoRoomOpenARoomMadeWithNewRoomEndsTheCover) {
    test::TestFolders folders;
    PluginProcessor processor;
    auto window = openOnMissingRoom(processor);
    PluginEditor& editor = *window->editor;
    window->choose(1);
    RoomComponent& overlay = editor.roomOverlay();
    ASSERT_TRUE(overlay.isVisible());
    EXPECT_TRUE(test::clickReaches(editor, overlay.nameEditor()));
    EXPECT_FALSE(overlay.cancelButton().isEnabled());
    overlay.nameEditor().setText("Booth", true);
    overlay.saveButton().triggerClick();
    ASSERT_TRUE(waitForMenu([&] { return processor.room.getUuidValue().get().has_value(); }));
    EXPECT_EQ(processor.room.getNameValue().get(), "Booth");
    EXPECT_FALSE(editor.noRoomCover().isVisible());
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_TRUE(test::clickReaches(editor, editor.editView().gestureList().addButton()));
    window.reset();
}

// Deleting the last room from the menu leaves no room: closing the room
// editor that then opens shows the cover, the header names no room, no card
// of the deleted room is left and nothing can be edited.
TEST(RoomMenu, AfterTheLastRoomIsDeletedNothingOfItIsShownOrEditable) {
    test::TestFolders folders;
    PluginProcessor processor;
    ASSERT_TRUE(makeRoomOnDisk(processor, "Only"));
    processor.room.addGesture("Kept", 60);
    auto window = std::make_unique<OpenWindow>(processor);
    PluginEditor& editor = *window->editor;
    EXPECT_FALSE(editor.noRoomCover().isVisible());
    GestureComponent& list = editor.editView().gestureList();
    ASSERT_TRUE(waitForMenu([&] { return test::cardAt(list.table(), 0) != nullptr; }));
    window->choose(4);
    ASSERT_FALSE(processor.room.getUuidValue().get().has_value());
    ASSERT_TRUE(editor.roomOverlay().isVisible());
    editor.roomOverlay().onClose(); // the overlay's close button
    EXPECT_TRUE(editor.noRoomCover().isVisible());
    EXPECT_EQ(editor.header().statusLabel().getText(), "Edit - No room open");
    ASSERT_TRUE(waitForMenu([&] { return test::cardAt(list.table(), 0) == nullptr; }));
    EXPECT_EQ(processor.room.getNumGesture(), 0u);
    EXPECT_FALSE(test::clickReaches(editor, list.addButton()));
    window.reset();
}

// Counts the changes of the load states: none while no sound is read in the
// background.
class LoadingSeen final : public core::GestureLoadStates::Listener {
public:
    explicit LoadingSeen(core::GestureLoadStates& states)
        : states_(states) {
        states_.addListener(this);
    }
    ~LoadingSeen() override { states_.removeListener(this); }
    LoadingSeen(const LoadingSeen&) = delete;
    LoadingSeen& operator=(const LoadingSeen&) = delete;

    void loadStatesChanged() override { ++changes; }

    int changes = 0;

private:
    core::GestureLoadStates& states_;
};

// The room menu and the deletion of the open room read the next room's
// sounds on the message thread, so a room of long sounds froze the window
// until every file was read, and a sample that could not be read was not
// told. Both now go through the loader a session restore uses.
TEST(RoomMenu, ARoomOpenedFromTheMenuOrAfterADeletionIsReadInTheBackground) {
    struct Case {
        const char* what;
        int id; // the menu entry chosen in "Attic"
    };
    for (const Case& c : {Case{"chosen in the menu", 101}, Case{"next after a deletion", 4}}) {
        SCOPED_TRACE(c.what);
        test::TestFolders folders;
        test::PreparedRoom prepared(folders.root(), 1);
        ASSERT_TRUE(prepared.ok);
        const auto sample = prepared.folder.getChildFile("samples").getChildFile(
            juce::String(prepared.room.getGesture(0).getSoundfileValue().get()));
        ASSERT_TRUE(sample.replaceWithText("not a sound"));
        PluginProcessor processor;
        ASSERT_TRUE(makeRoomOnDisk(processor, "Attic"));
        auto window = std::make_unique<OpenWindow>(processor);
        const LoadingSeen seen(processor.loadStates);

        window->choose(c.id);
        ASSERT_EQ(processor.room.getUuidValue().get(), prepared.uuid);
        ASSERT_EQ(processor.room.getNumGesture(), 1u);
        ASSERT_TRUE(
            waitForMenu([&] { return processor.room.getGesture(0).getAudioCache() != nullptr; }));
        EXPECT_GT(seen.changes, 0) << "the gesture showed as loading while its file was read";
        ASSERT_TRUE(waitForMenu([&] { return window->editor->confirmation().isVisible(); }));
        EXPECT_EQ(window->editor->confirmation().titleLabel().getText(), "SAMPLE NOT READ");
        EXPECT_NE(processor.appState.getSampleFaultValue().get().find("gesture \"Tone\""),
                  std::string::npos);
        window.reset();
    }
}

} // namespace
} // namespace tk::qel
