// The room menu adapter over a plain button and combo box: the menu it
// builds, and which choices it reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/ui/header/RoomMenuAdapter.h"

namespace tk::qel {
namespace {

// Reads the combo box's root popup menu back into plain Item records and compares them with what
// the adapter was told through setRooms and setRoomOpen. Choices go the other way: a test selects
// an id in the box, and the recorder collects the uuid that the adapter reports. The adapter works
// on the fixture's own button and box, so no editor is needed. Commands carry the ids 1, 3 and 4,
// while room items count up from 100 in list order.
struct RoomMenuRecorder final : core::IRoomMenu::Listener {
    void aboutToShow() override { ++shown; }
    void roomSelected(const std::string& uuid) override { chosen.push_back(uuid); }
    int shown = 0;
    std::vector<std::string> chosen;
};

// A copy of one menu entry, so a test can keep it after the adapter has rebuilt the menu.
struct Item {
    int id;
    std::string text;
    std::vector<Item> subItems;
    // Kept apart from subItems, because an empty sub-menu would otherwise look like a plain item.
    bool isSubMenu;
    bool enabled;
};

// Calls itself for each sub-menu, so the result has the same nesting and order as the menu.
std::vector<Item> itemsOf(const juce::PopupMenu& menu) {
    std::vector<Item> result;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const auto& item = it.getItem();
        const bool isSubMenu = item.subMenu != nullptr;
        result.push_back({item.itemID, item.text.toStdString(),
                          isSubMenu ? itemsOf(*item.subMenu) : std::vector<Item>{}, isSubMenu,
                          item.isEnabled});
    }
    return result;
}

class RoomMenuAdapterTest : public ::testing::Test {
protected:
    juce::TextButton button;
    juce::ComboBox box;
    // Declared after the two widgets it is built on, so it is constructed after them and destroyed
    // before them.
    RoomMenuAdapter adapter{button, box};
    RoomMenuRecorder recorder;
};

TEST_F(RoomMenuAdapterTest, TheMenuHoldsTheThreeCommandsAndOneOpenItemPerRoom) {
    adapter.setRooms({{"a-uuid", "Attic"}, {"b-uuid", "Basement"}});
    const auto items = itemsOf(*box.getRootMenu());
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[0].text, "New Room");
    EXPECT_EQ(items[1].text, "Open Room");
    EXPECT_TRUE(items[1].isSubMenu);
    EXPECT_EQ(items[2].id, 3);
    EXPECT_EQ(items[2].text, "Edit Room");
    EXPECT_EQ(items[3].id, 4);
    EXPECT_EQ(items[3].text, "Delete Room");
    const auto& rooms = items[1].subItems;
    ASSERT_EQ(rooms.size(), 2u);
    // A room's id is 100 plus its index: Attic at index 0 gets 100, Basement at index 1 gets 101.
    EXPECT_EQ(rooms[0].id, 100);
    EXPECT_EQ(rooms[0].text, "Attic");
    EXPECT_EQ(rooms[1].id, 101);
    EXPECT_EQ(rooms[1].text, "Basement");

    // No rooms: an empty sub-menu, the commands still there.
    adapter.setRooms({});
    // Read again, since the earlier items are copies and would still show two rooms.
    const auto empty = itemsOf(*box.getRootMenu());
    ASSERT_EQ(empty.size(), 4u);
    EXPECT_TRUE(empty[1].isSubMenu);
    EXPECT_TRUE(empty[1].subItems.empty());
}

// Edit Room and Delete Room act on the open room; New Room and the rooms to
// open are offered whether a room is open or not.
TEST_F(RoomMenuAdapterTest, WithoutAnOpenRoomOnlyItsOwnCommandsAreGreyedOut) {
    struct Case {
        bool open;
        std::vector<bool> enabled; // New, Open Room, Edit, Delete
    };
    for (const Case& c :
         {Case{false, {true, true, false, false}}, Case{true, {true, true, true, true}}}) {
        SCOPED_TRACE(c.open);
        adapter.setRoomOpen(c.open);
        adapter.setRooms({{"a-uuid", "Attic"}});
        auto items = itemsOf(*box.getRootMenu());
        ASSERT_EQ(items.size(), 4u);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].enabled, c.enabled[i]) << items[i].text;
        ASSERT_EQ(items[1].subItems.size(), 1u);
        EXPECT_TRUE(items[1].subItems[0].enabled);
        // Set after the rooms, the state rebuilds the menu with the same rooms.
        adapter.setRoomOpen(!c.open);
        // Index 2 is Edit Room, which must now have the opposite state of the one this pass began
        // with.
        items = itemsOf(*box.getRootMenu());
        EXPECT_EQ(items[2].enabled, !c.open);
        EXPECT_EQ(items[1].subItems.size(), 1u);
    }
}

TEST_F(RoomMenuAdapterTest, OnlyARoomItemOfTheCurrentListIsReported) {
    // Added twice, yet each choice below is recorded once, so a second registration has no effect;
    // the null one must be ignored too.
    adapter.addListener(&recorder);
    adapter.addListener(&recorder);
    adapter.addListener(nullptr);
    adapter.setRooms({{"a-uuid", "Attic"}, {"b-uuid", "Basement"}});
    // With two rooms only 100 and 101 are valid. 1, 3 and 4 are commands and 102 is one past the
    // last room, so three of the seven picks are reported.
    for (const int id : {101, 1, 3, 4, 102, 100, 101}) {
        box.setSelectedId(id, juce::sendNotificationSync);
        // Back to no selection without a notification, so the next id is a change whatever was
        // picked before.
        box.setSelectedId(0, juce::dontSendNotification);
    }
    EXPECT_EQ(recorder.chosen, (std::vector<std::string>{"b-uuid", "a-uuid", "b-uuid"}));

    // One removal is enough despite the two registrations: the pick of 100 that follows leaves the
    // count at 3.
    adapter.removeListener(&recorder);
    box.setSelectedId(100, juce::sendNotificationSync);
    EXPECT_EQ(recorder.chosen.size(), 3u);
}

TEST_F(RoomMenuAdapterTest, SettingTheRoomsClearsTheSelectionWithoutReportingIt) {
    adapter.addListener(&recorder);
    adapter.setRooms({{"a-uuid", "Attic"}});
    box.setSelectedId(100, juce::dontSendNotification);
    // The same list again still has to drop the selection of 100.
    adapter.setRooms({{"a-uuid", "Attic"}});
    EXPECT_EQ(box.getSelectedId(), 0);
    EXPECT_TRUE(recorder.chosen.empty());
    adapter.removeListener(&recorder);
}

} // namespace
} // namespace tk::qel
