// The gesture list column over a real room with the real presenters: its
// layout, its painting, and every edit a user makes through its widgets.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gesturelist/GestureComponent.h"
#include "support/plugin/GestureListFixture.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using test::cardAt;
using test::runMessages;

// Builds a real list component inside an owner component and drives it through its own widgets,
// then reads the outcome from the room on one side and from the cards on the other. A test fills
// the room first, calls build() once the room is as it wants it, and only then uses the helpers,
// which all dereference the list. Edits that travel through posted messages are followed by
// runMessages(), so an expectation placed before that call can see the old state. Cards belong to
// the table and may be replaced by a refresh, which is why tests ask for card(row) again after
// most edits instead of keeping a reference.
class GestureList : public ::testing::Test {
protected:
    // The column as the edit view lays it out at the editor's size.
    void build(int width = 284, int height = 571) {
        // A test may call this again after resetting the list and emptying the owner, as the
        // layout test does for each size. The list receives references to members of the fixture,
        // so it must be gone before they are.
        owner.setBounds(0, 0, width, height);
        owner.addChildComponent(confirmation);
        confirmation.setBounds(owner.getLocalBounds());
        list = std::make_unique<GestureComponent>(open.room, open.renderStates, confirmation,
                                                  open.roomInUse, test::recordingPopups(log));
        owner.addAndMakeVisible(*list);
        list->setBounds(0, 0, width, height);
        owner.setVisible(true);
    }

    // The list goes first, while the room, the panel and the popup log it refers to still exist:
    // its destruction can commit a name being typed and so write to the room. Only the panel is
    // then left for the owner to let go of.
    ~GestureList() override {
        list.reset();
        owner.removeAllChildren();
    }

    int rows() { return list->table().getNumRows(); }
    // Throws where an ASSERT cannot be used, since that macro returns void from the enclosing
    // function. The exception fails the test with the row number instead of dereferencing null,
    // for instance for a row that is scrolled out of view.
    GestureRowComponent& card(int row) {
        auto* c = cardAt(list->table(), row);
        if (c == nullptr)
            throw std::runtime_error("no card in row " + std::to_string(row));
        return *c;
    }
    std::string name(std::size_t index) { return open.room.getGesture(index).getNameValue().get(); }
    std::optional<std::size_t> selected() { return open.room.getSelectedGestureIndexValue().get(); }
    void search(const juce::String& text) {
        list->searchBox().setText(text, true);
        runMessages();
    }
    // A rename typed into a card's name editor and committed with the return
    // key.
    void rename(GestureRowComponent& target, const juce::String& text) {
        target.nameLabel().showEditor();
        auto* editor = target.nameLabel().getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text, false);
        editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        runMessages();
    }

    // Declared before the list, so that even the implicit destruction, which runs in reverse
    // order, ends the list before what it refers to.
    test::OpenRoom open;
    test::PopupLog log;
    juce::Component owner;
    ConfirmationComponent confirmation;
    std::unique_ptr<GestureComponent> list;
};

// The expected numbers follow from a margin of 4 on each side. At 284 by 571 that leaves 276 by
// 563: the slot label takes 70 of the width and the title the remaining 206. The table gets the
// height minus 97, so 571 gives 474, 300 gives 203, and 60 would be negative and gives 0. In the
// narrow case the right edge is 56, so the second button, starting at 34, is cut to 22 and the
// third has no width left.
TEST_F(GestureList, LayoutOfTheStripsTableAndButtons) {
    struct Case {
        int width, height;
        juce::Rectangle<int> title, slots, search, table, separator, add, duplicate, remove;
    };
    const std::vector<Case> cases{
        // The editor's size: W 276, H 563.
        {284,
         571,
         {4, 4, 206, 18},
         {210, 4, 70, 18},
         {4, 22, 276, 22},
         {4, 48, 276, 474},
         {4, 526, 276, 1},
         {4, 534, 26, 26},
         {34, 534, 26, 26},
         {64, 534, 26, 26}},
        // Narrower than the slot label: the title gets nothing.
        {60,
         300,
         {4, 4, 0, 18},
         {4, 4, 52, 18},
         {4, 22, 52, 22},
         {4, 48, 52, 203},
         {4, 255, 52, 1},
         {4, 263, 26, 26},
         {34, 263, 22, 26},
         {56, 263, 0, 26}},
        // Shorter than the strips: taken top to bottom, the table gets none.
        {284,
         60,
         {4, 4, 206, 18},
         {210, 4, 70, 18},
         {4, 22, 276, 22},
         {4, 48, 276, 0},
         {4, 48, 276, 0},
         {4, 55, 0, 0},
         {8, 55, 0, 0},
         {12, 55, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        build(c.width, c.height);
        EXPECT_EQ(list->titleLabel().getBounds(), c.title);
        EXPECT_EQ(list->slotCountLabel().getBounds(), c.slots);
        EXPECT_EQ(list->searchBox().getBounds(), c.search);
        EXPECT_EQ(list->table().getBounds(), c.table);
        EXPECT_EQ(list->separatorBounds(), c.separator);
        EXPECT_EQ(list->addButton().getBounds(), c.add);
        EXPECT_EQ(list->duplicateButton().getBounds(), c.duplicate);
        EXPECT_EQ(list->deleteButton().getBounds(), c.remove);
        // Both steps are needed before the next build(): the old list must not stay in the owner
        // beside the new one.
        list.reset();
        owner.removeAllChildren();
    }
}

TEST_F(GestureList, AnEmptyRoomShowsNoCardsAndOnlyTheAddButtonWorks) {
    build();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(list->slotCountLabel().getText(), "0 / 128");
    EXPECT_EQ(list->titleLabel().getText(), "GESTURES");
    EXPECT_TRUE(list->addButton().isEnabled());
    EXPECT_FALSE(list->duplicateButton().isEnabled());
    EXPECT_FALSE(list->deleteButton().isEnabled());
    EXPECT_EQ(list->table().getRowHeight(), 60);
    EXPECT_EQ(list->table().getHeader().getHeight(), 0);
    EXPECT_EQ(list->table().getHeader().getColumnWidth(1), 276) << "the column spans the table";

    // The points are taken from the default layout: (140, 300) lies in the empty table, which
    // spans y 48 to 521, and y 526 is the single pixel row of the separator.
    const auto image = uicore::test::paintToImage(*list);
    EXPECT_EQ(image.getPixelAt(140, 300), juce::Colour(style::panelFill)) << "table transparent";
    EXPECT_EQ(image.getPixelAt(140, 526), juce::Colour(style::panelBorder)) << "separator";
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << "rounded corner";
}

// Each gesture is put in a different state before the list exists, so the first half checks what a
// new card reads from the model and the last lines check a change pushed to a card already shown.
TEST_F(GestureList, CardsShowTheRoomsGesturesAndTheirState) {
    open.addGestures({"Alpha", "Beta", "Gamma", "Delta"});
    open.room.getGesture(1).getColorValue().set("ff00ff00");
    open.renderStates.set(&open.room.getGesture(0), core::RenderState::Queued);
    open.renderStates.set(&open.room.getGesture(1), core::RenderState::Rendering);
    open.renderStates.set(&open.room.getGesture(2), core::RenderState::AwaitingPlayerStop);
    open.renderStates.setFault(&open.room.getGesture(3), "The render failed.");
    build();
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(list->slotCountLabel().getText(), "4 / 128");

    struct Case {
        const char* name;
        int key;
        juce::String status;
        std::uint32_t statusColour;
        bool spinning;
    };
    const std::vector<Case> cases{{"Alpha", 60, "Qd", style::textSecondary, false},
                                  {"Beta", 61, "", style::accentBright, true},
                                  {"Gamma", 62, "READY", style::accent, false},
                                  {"Delta", 63, "FAILED", style::fault, false}};
    for (int row = 0; row < 4; ++row) {
        const auto& c = cases[static_cast<std::size_t>(row)];
        SCOPED_TRACE(c.name);
        auto& shown = card(row);
        EXPECT_EQ(shown.nameLabel().getText(), c.name);
        // Item ids are the key plus one, because a JUCE combo box uses id 0 for "nothing
        // selected"; key 60 is therefore item 61.
        EXPECT_EQ(shown.keyBox().getSelectedId(), c.key + 1);
        EXPECT_EQ(shown.getStatusText(), c.status);
        EXPECT_EQ(shown.getStatusColour(), juce::Colour(c.statusColour));
        EXPECT_EQ(shown.statusSpinner().isVisible(), c.spinning);
        EXPECT_TRUE(shown.loadButton().isVisible()) << "no sound yet";
        EXPECT_EQ(shown.isSelected(), row == 0) << "a room selects its first gesture";
    }
    EXPECT_EQ(card(1).getStripeColour(), juce::Colour(0xff00ff00));

    // The card is read without a runMessages() in between, so this also pins that the refresh does
    // not wait for one made here.
    open.renderStates.set(&open.room.getGesture(0), core::RenderState::Idle);
    EXPECT_EQ(card(0).getStatusText(), "") << "the presenter's push refreshes the card";
}

TEST_F(GestureList, SelectingDeletingAndTheButtonsFollowTheSelection) {
    open.addGestures({"Alpha", "Beta", "Gamma"});
    build();
    // A spot well away from the card's left edge, where a press at x 2 opens the colour palette
    // instead of merely selecting.
    uicore::testing::SyntheticMouse(card(1)).press(150, 50);
    EXPECT_EQ(selected(), std::optional<std::size_t>(1));
    EXPECT_TRUE(card(1).isSelected());
    EXPECT_FALSE(card(0).isSelected());
    EXPECT_TRUE(list->deleteButton().isEnabled());
    EXPECT_TRUE(list->duplicateButton().isEnabled());

    // triggerClick only posts the click in JUCE, so nothing has been deleted until the messages
    // have run. Removing index 1 of Alpha, Beta, Gamma moves Gamma from 2 to 1, and the selection
    // keeps the index rather than the gesture.
    list->deleteButton().triggerClick();
    runMessages();
    ASSERT_EQ(open.room.getNumGesture(), 2u);
    EXPECT_EQ(name(1), "Gamma");
    EXPECT_EQ(selected(), std::optional<std::size_t>(1)) << "the gesture now at that index";
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(card(1).isSelected());
    EXPECT_EQ(card(1).nameLabel().getText(), "Gamma");
    EXPECT_EQ(list->slotCountLabel().getText(), "2 / 128");
}

TEST_F(GestureList, AddAndDuplicateReachTheRoom) {
    build();
    list->addButton().triggerClick();
    runMessages();
    ASSERT_EQ(open.room.getNumGesture(), 1u);
    EXPECT_EQ(name(0), "New Gesture");
    // Key 69 is what a new gesture gets in an empty room; as a MIDI note it is the A4 the box
    // shows.
    EXPECT_EQ(open.room.getGesture(0).getKeyValue().get(), 69);
    EXPECT_EQ(card(0).keyBox().getText(), "A4");

    // Duplicating works on the selected gesture, so the new card is pressed first and the test
    // does not depend on whether adding also selects.
    uicore::testing::SyntheticMouse(card(0)).press(150, 50);
    list->duplicateButton().triggerClick();
    runMessages();
    ASSERT_EQ(open.room.getNumGesture(), 2u);
    EXPECT_EQ(name(1), "New Gesture copy");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(card(1).nameLabel().getText(), "New Gesture copy");
    EXPECT_EQ(list->slotCountLabel().getText(), "2 / 128");
}

TEST_F(GestureList, RenamesTheModelAcceptsStayAndOthersReturnToTheStoredName) {
    open.addGestures({"Alpha", "Beta"});
    build();
    uicore::testing::SyntheticMouse(card(0)).press(150, 50);
    struct Case {
        juce::String typed;
        std::string stored;
    };
    // The two long names show that the limit counts UTF-8 bytes, not characters: 20 bytes are
    // accepted, while eleven two-byte letters make 22 and are refused.
    const juce::String twentyBytes = "twenty bytes exactly";
    const juce::String accents = juce::String(juce::CharPointer_UTF8("\xc3\xa9\xc3\xa9\xc3\xa9"
                                                                     "\xc3\xa9\xc3\xa9\xc3\xa9"
                                                                     "\xc3\xa9\xc3\xa9\xc3\xa9"
                                                                     "\xc3\xa9\xc3\xa9"));
    // The order matters, since every case starts from the name the one before it left: the empty
    // text is expected to fall back to "Zebra" only because "Zebra" was just stored.
    const std::vector<Case> cases{
        {"Zebra", "Zebra"},
        {"", "Zebra"}, // empty: refused
        {twentyBytes, twentyBytes.toStdString()},
        {accents, twentyBytes.toStdString()}, // 11 characters, 22 bytes: refused
        {"Beta", "Beta"},                     // a name another gesture has
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rename(card(0), c.typed);
        EXPECT_EQ(name(0), c.stored);
        EXPECT_EQ(card(0).nameLabel().getText(), juce::String::fromUTF8(c.stored.c_str()));
    }
    // Names need not be unique: taking the name of another gesture leaves that gesture as it was.
    EXPECT_EQ(name(1), "Beta");
}

// A refresh for another reason (here the render states moving on) leaves a
// rename in progress open with what was typed.
TEST_F(GestureList, ARefreshWhileANameIsTypedKeepsTheEditorAndTheText) {
    open.addGestures({"Alpha", "Beta"});
    build();
    // Messages still pending from the build are run before the editor opens, so that the later
    // refreshes come from the two changes made below.
    runMessages();
    auto& first = card(0);
    first.nameLabel().showEditor();
    auto* editor = first.nameLabel().getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("Half typ", false);
    open.renderStates.set(&open.room.getGesture(0), core::RenderState::Queued);
    open.room.getGesture(1).getNameValue().set("Beta 2");
    runMessages();
    // Comparing the pointer proves the same editor survived; one closed and reopened with the same
    // text would fail. Using "first" after the messages also relies on the card being refreshed in
    // place.
    ASSERT_EQ(first.nameLabel().getCurrentTextEditor(), editor);
    EXPECT_EQ(editor->getText(), "Half typ");
    EXPECT_EQ(first.getStatusText(), "Qd");
    // In JUCE, false means the contents are not discarded, so hiding the editor commits the text.
    first.nameLabel().hideEditor(false);
    EXPECT_EQ(name(0), "Half typ");
}

// Closing the editor while a name is typed keeps the name.
TEST_F(GestureList, DestroyingTheListCommitsANameBeingTyped) {
    open.addGestures({"Alpha"});
    build();
    card(0).nameLabel().showEditor();
    auto* editor = card(0).nameLabel().getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("Typed", false);
    // The name is read from the room right afterwards, so it has to be written during the
    // destruction itself; no later message could deliver it.
    list.reset();
    EXPECT_EQ(name(0), "Typed");
}

TEST_F(GestureList, KeyAndColourChoicesReachTheRoom) {
    open.addGestures({"Alpha", "Beta"});
    build();
    auto& first = card(0);
    // The choice of enabled items is brought up to date here, so the two checks below depend on
    // this call. Item 62 is key 61 and item 61 is key 60.
    first.keyBox().onBeforePopup(); // what a press on the box runs first (no popup headless)
    EXPECT_FALSE(first.keyBox().isItemEnabled(62)) << "Beta's key 61 is taken";
    EXPECT_TRUE(first.keyBox().isItemEnabled(61)) << "its own key stays selectable";

    first.keyBox().setSelectedId(73, juce::sendNotificationSync);
    EXPECT_EQ(open.room.getGesture(0).getKeyValue().get(), 72);
    // Selecting by id ignores whether the item is enabled, so this reaches past the greyed-out
    // entry and tests that the key itself is refused. The synchronous notification lets the result
    // be read on the next line.
    card(0).keyBox().setSelectedId(62, juce::sendNotificationSync); // Beta's key
    EXPECT_EQ(open.room.getGesture(0).getKeyValue().get(), 72) << "refused";
    EXPECT_EQ(card(0).keyBox().getSelectedId(), 73) << "the box shows the real key at once";

    uicore::testing::SyntheticMouse(card(1)).press(2, 30);
    ASSERT_NE(log.palette, nullptr);
    // The test plays the user's choice by calling the recorded palette's callback. The room stores
    // the colour as lower-case hexadecimal text with alpha first, keeping leading zeros:
    // 0xff0a0b0c becomes "ff0a0b0c".
    log.palette->onColourPicked(juce::Colour(0xff0a0b0c));
    EXPECT_EQ(open.room.getGesture(1).getColorValue().get(), "ff0a0b0c");
    EXPECT_EQ(card(1).getStripeColour(), juce::Colour(0xff0a0b0c));
    runMessages();
}

TEST_F(GestureList, TheFilterShowsMatchesAndCardsReportTheirRoomIndex) {
    open.addGestures({"Bee", "Cat", "Beetle", "Dog", "Bear"});
    build();
    ASSERT_EQ(rows(), 5);
    // Surrounding spaces and letter case do not count: the text matches Bee, Beetle and Bear, at
    // room indices 0, 2 and 4, so row 2 of the filtered table stands for index 4.
    search("  bE ");
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(card(2).nameLabel().getText(), "Bear");
    uicore::testing::SyntheticMouse(card(2)).press(150, 50);
    EXPECT_EQ(selected(), std::optional<std::size_t>(4)) << "the room's index, not row 2";

    search("zzz");
    EXPECT_EQ(rows(), 0);
    search("");
    ASSERT_EQ(rows(), 5);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(card(row).nameLabel().getText(), juce::String(name(std::size_t(row))));
}

TEST_F(GestureList, ListenersAreDistinctAndHearEachEventOnce) {
    open.addGestures({"Alpha"});
    build();
    struct Recorder : core::IGestureTable::Listener {
        void gestureSelected(int index) override { selected.push_back(index); }
        void gestureNameEdited(int, const std::string&) override {}
        void gestureKeyEdited(int, int) override {}
        void gestureColorEdited(int, const std::string&) override {}
        void gestureSoundfileDropped(int, const std::string&, float, int,
                                     const std::string&) override {}
        std::vector<int> selected;
    } recorder;
    // Had the second call stored the listener again, one press would record {0, 0}. The null
    // pointer must be ignored too, or the press would call through it.
    list->addListener(&recorder);
    list->addListener(&recorder);
    list->addListener(nullptr);
    // The room has already selected its only gesture, so the event reports the press and not a
    // change of selection.
    uicore::testing::SyntheticMouse(card(0)).press(150, 50);
    EXPECT_EQ(recorder.selected, std::vector<int>{0});
    // One removal has to undo both additions, which the unchanged record after the second press
    // shows. It also takes the recorder out before it goes out of scope, since the list outlives
    // this function's locals.
    list->removeListener(&recorder);
    uicore::testing::SyntheticMouse(card(0)).press(150, 50);
    EXPECT_EQ(recorder.selected, std::vector<int>{0});
}

TEST_F(GestureList, AFullRoomDisablesEveryKeyBoxAndTheAddButton) {
    std::vector<std::string> names;
    for (int k = 0; k < 128; ++k)
        names.push_back("g" + std::to_string(k));
    // The other tests expect keys from 60 upwards; 128 gestures counted from there would run to
    // 187, past the highest MIDI note of 127, so this one passes 0.
    open.addGestures(names, 0);
    build();
    EXPECT_EQ(list->slotCountLabel().getText(), "128 / 128");
    EXPECT_FALSE(list->addButton().isEnabled());
    EXPECT_FALSE(card(0).keyBox().isEnabled());
    // The table keeps cards only for rows around the visible part, and 474 pixels hold fewer than
    // eight rows of 60. Without the scroll, card(127) would throw.
    list->table().scrollToEnsureRowIsOnscreen(127);
    EXPECT_EQ(card(127).nameLabel().getText(), "g127");
}

} // namespace
} // namespace tk::qel
