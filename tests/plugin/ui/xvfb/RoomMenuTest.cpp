// The header's room menu in a real window (its popup needs a display): it
// lists the rooms of the data folder, and choosing one writes the open room
// first and then opens the chosen one; a room another instance holds is
// never written.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/plugin/TestFolders.h"

namespace tk::qel {
namespace {

template <typename Condition>
bool waitForMenu(Condition condition) {
    const auto began = std::chrono::steady_clock::now();
    while (!condition()) {
        if (std::chrono::steady_clock::now() - began > std::chrono::seconds(60))
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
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
    // Opens the room menu with a click on the room button and picks the room
    // item `index` (rooms are listed by name), as the popup does.
    void chooseRoom(int index) {
        HeaderComponent& header = editor->header();
        header.roomButton().triggerClick();
        ASSERT_TRUE(waitForMenu([&] { return header.roomMenuBox().isPopupActive(); }));
        // The popup opens on the next message.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        header.roomMenuBox().setSelectedId(100 + index, juce::sendNotificationSync);
        juce::PopupMenu::dismissAllActiveMenus();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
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

} // namespace
} // namespace tk::qel
