// The editor window over a real processor, with no display: its layout, the
// first room and the first-run offer on a fresh data folder, the room-in-use
// notice of a second instance, the cover while no room is open, and what
// closing the window leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/desktop/StandaloneSettings.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/editor/Style.h"
#include "support/plugin/EditorWindow.h"
#include "support/plugin/GestureListFixture.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using Rect = juce::Rectangle<int>;

using test::clickReaches;
using test::openEditor;
using test::roomFolders;

// The editor has to go before its processor, and both before the temporary folders. TearDown and
// the reverse of the declaration order agree on this.
class PluginEditorTest : public ::testing::Test {
protected:
    void TearDown() override {
        editor.reset();
        processor.reset();
    }
    // Declared first because members are initialised in order: the folders are in place when the
    // processor is constructed.
    test::TestFolders folders;
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
    std::unique_ptr<PluginEditor> editor;
};

TEST_F(PluginEditorTest, TheWindowIs960By700WithHeaderBodyStripAndKeyboardWhereTheLayoutPutsThem) {
    editor = openEditor(*processor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getBounds(), Rect(0, 0, 960, 700));
    EXPECT_FALSE(editor->isResizable());
    struct Case {
        const char* what;
        juce::Component& component;
        Rect bounds;
    };
    HeaderComponent& header = editor->header();
    // From top to bottom the parts fill the window: header 30, gap 6, body 571, gap 6, strip 17,
    // gap 6, keyboard 64, together 700. Bounds are relative to the parent, which is why the
    // keyboard view starts at 0, 0 inside its area. In the header the help button ends at 948, 12
    // pixels from the edge, and the room button 7 pixels before it.
    const std::vector<Case> cases{
        {"header", header, {0, 0, 960, 30}},
        {"edit view", editor->editView(), {6, 36, 948, 571}},
        {"observe view", editor->observeView(), {6, 36, 948, 571}},
        {"key range strip", editor->keyRangeStrip(), {6, 613, 948, 17}},
        {"keyboard area", editor->keyboardArea(), {0, 636, 960, 64}},
        {"keyboard view", editor->keyboardView(), {0, 0, 960, 64}},
        {"room overlay", editor->roomOverlay(), {0, 0, 960, 700}},
        {"confirmation", editor->confirmation(), {0, 0, 960, 700}},
        {"room-in-use notice", editor->roomInUseNotice(), {0, 0, 960, 700}},
        {"first-run panel", editor->firstRunPanel(), {0, 0, 960, 700}},
        {"edit button", header.editButton(), {12, 3, 24, 24}},
        {"observe button", header.observeButton(), {43, 3, 24, 24}},
        {"status line", header.statusLabel(), {77, 3, 806, 24}},
        {"room button", header.roomButton(), {893, 3, 24, 24}},
        {"room menu box", header.roomMenuBox(), {893, 3, 24, 24}},
        {"help button", header.helpButton(), {924, 3, 24, 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.component.getBounds(), c.bounds) << c.what;
    // The menu box has the same bounds as the room button, so it has to stay hidden there.
    EXPECT_FALSE(header.roomMenuBox().isVisible());
    EXPECT_FALSE(editor->keyboardView().scrollBar().isVisible());
    // The edit view is the one shown at the start.
    EXPECT_TRUE(editor->editView().isVisible());
    // Both views have the same bounds in the body, so just one of them may be visible at a time.
    EXPECT_FALSE(editor->observeView().isVisible());
    EXPECT_FALSE(editor->roomOverlay().isVisible());
}

TEST_F(PluginEditorTest, ShortWindowsShrinkTheBodyFirstThenTheKeyboard) {
    editor = openEditor(*processor);
    struct Case {
        int height;
        Rect header, body, strip, keyboard;
    };
    // Space is given to the header first, then to the strip, then to the keyboard, and the body
    // gets the rest. At 200 the keyboard starts at 200 - 64 = 136, the strip at 136 - 6 - 17 = 113
    // and the body keeps 113 - 6 - 36 = 71. At 70 the body is empty and the keyboard has 70 - 30 -
    // 17 - 6 = 17. No height goes below zero.
    const std::vector<Case> cases{
        {30, {0, 0, 960, 30}, {6, 36, 948, 0}, {6, 30, 948, 0}, {0, 30, 960, 0}},
        {20, {0, 0, 960, 20}, {6, 26, 948, 0}, {6, 20, 948, 0}, {0, 20, 960, 0}},
        {70, {0, 0, 960, 30}, {6, 36, 948, 0}, {6, 30, 948, 17}, {0, 53, 960, 17}},
        {200, {0, 0, 960, 30}, {6, 36, 948, 71}, {6, 113, 948, 17}, {0, 136, 960, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // A window that the user cannot resize can still be resized from code, and the layout is
        // redone within this call.
        editor->setSize(960, c.height);
        EXPECT_EQ(editor->header().getBounds(), c.header);
        EXPECT_EQ(editor->editView().getBounds(), c.body);
        EXPECT_EQ(editor->keyRangeStrip().getBounds(), c.strip);
        EXPECT_EQ(editor->keyboardArea().getBounds(), c.keyboard);
        EXPECT_EQ(editor->firstRunPanel().getBounds(), Rect(0, 0, 960, c.height));
    }
}

TEST_F(PluginEditorTest, ANarrowHeaderServesTheRightHandButtonsFirst) {
    editor = openEditor(*processor);
    HeaderComponent& header = editor->header();
    struct Case {
        int width;
        Rect edit, observe, status, room, help;
    };
    // The header keeps 12 pixels free at each end and serves help, then room, then edit. At 60 the
    // space runs from 12 to 48: help takes 24 to 48, and after a gap of 7 the room button gets
    // only 12 to 17, a width of 5. At 120 help starts at 84 and room at 53, edit still fits at 12,
    // and nothing is left for the observe button and the status line.
    const std::vector<Case> cases{
        {20, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 0, 24}},
        {60, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 5, 24}, {24, 3, 24, 24}},
        {120, {12, 3, 24, 24}, {43, 3, 0, 24}, {43, 3, 0, 24}, {53, 3, 24, 24}, {84, 3, 24, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Only the header is resized, so the window's own width has no part in these results.
        header.setSize(c.width, 30);
        EXPECT_EQ(header.editButton().getBounds(), c.edit);
        EXPECT_EQ(header.observeButton().getBounds(), c.observe);
        EXPECT_EQ(header.statusLabel().getBounds(), c.status);
        EXPECT_EQ(header.roomButton().getBounds(), c.room);
        EXPECT_EQ(header.helpButton().getBounds(), c.help);
    }
}

TEST_F(PluginEditorTest, TheFirstOpeningCreatesMyFirstRoomAndOffersTheSamples) {
    // Constructing the processor must not create the data folder. The offer of samples depends on
    // the store being absent when the window opens.
    ASSERT_FALSE(folders.root().exists());
    editor = openEditor(*processor);
    ASSERT_TRUE(processor->room.getUuidValue().get().has_value());
    EXPECT_EQ(processor->room.getNameValue().get(), "My First Room");
    const auto rooms = roomFolders(folders);
    ASSERT_EQ(rooms.size(), 1u);
    // The room is written to disk at once, before the user has answered the offer.
    EXPECT_TRUE(rooms[0].getChildFile("room.json").existsAsFile());
    EXPECT_TRUE(editor->firstRunPanel().isVisible());
    EXPECT_TRUE(editor->firstRunPanel().sampleToggle().getToggleState());
    // The panel lies above every other child.
    EXPECT_EQ(editor->getChildComponent(editor->getNumChildComponents() - 1),
              &editor->firstRunPanel());

    editor->firstRunPanel().acceptButton().triggerClick();
    // The click is only posted, so the messages have to run before the loading can be checked.
    test::runMessages(50);
    EXPECT_FALSE(editor->firstRunPanel().isVisible());
    ASSERT_EQ(processor->room.getNumGesture(), 5);
    // The five sample gestures lie on consecutive keys, 60 to 64.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(processor->room.getGesture(i).getKeyValue().get(), 60 + static_cast<int>(i));
    // The sounds are copied into the room's own samples folder, one file for each gesture.
    EXPECT_EQ(rooms[0].getChildFile("samples").getNumberOfChildFiles(juce::File::findFiles), 5);
    // The sounds were unpacked into this test's temporary folder.
    EXPECT_TRUE(
        folders.temporary().getChildFile("QEL Samples").getChildFile("bee.wav").existsAsFile());

    // A second click loads nothing more.
    editor->firstRunPanel().acceptButton().triggerClick();
    // The button still accepts a triggered click while its panel is hidden, so it is the accept
    // action itself that must not load twice.
    test::runMessages(50);
    EXPECT_EQ(processor->room.getNumGesture(), 5);

    // Reopened, the window shows the same room and no offer.
    editor.reset();
    // The processor lives on between the two windows and keeps its room open, so the second
    // opening neither makes a room nor offers anything.
    editor = openEditor(*processor);
    EXPECT_FALSE(editor->firstRunPanel().isVisible());
    EXPECT_EQ(processor->room.getNumGesture(), 5);
    EXPECT_EQ(roomFolders(folders).size(), 1u);
}

TEST_F(PluginEditorTest, AcceptingWithTheToggleOffLeavesTheFirstRoomEmpty) {
    editor = openEditor(*processor);
    // The toggle is changed without notifying listeners, so accepting has to read its state at the
    // click.
    editor->firstRunPanel().sampleToggle().setToggleState(false, juce::dontSendNotification);
    editor->firstRunPanel().acceptButton().triggerClick();
    test::runMessages(50);
    EXPECT_FALSE(editor->firstRunPanel().isVisible());
    EXPECT_EQ(processor->room.getNumGesture(), 0);
}

TEST_F(PluginEditorTest, WithAStoreAlreadyPresentTheNextFreeNameIsTakenAndNoOfferShown) {
    { // A first instance makes "My First Room".
        // Both objects die at the end of the block, the editor first, so the room is no longer
        // open but its folder remains. The fixture's processor is older than that folder, which
        // shows that the store is examined when the window opens and not at construction.
        PluginProcessor first;
        std::unique_ptr<PluginEditor> firstEditor = openEditor(first);
    }
    editor = openEditor(*processor);
    EXPECT_EQ(processor->room.getNameValue().get(), "My First Room (2)");
    EXPECT_FALSE(editor->firstRunPanel().isVisible());
    EXPECT_EQ(roomFolders(folders).size(), 2u);
}

// A session that names a room which cannot be opened is not given a new
// first room: the editor says which room and why, the state keeps naming it,
// and the fault goes once another room opens.
TEST_F(PluginEditorTest, ARoomTheSessionNamesButCannotOpenIsReportedNotReplaced) {
    const std::string missing = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
    // The state is the bare text of the room's identifier, passed with its length and no
    // terminator. It is set before the window opens, so that the opening finds a named room
    // instead of a fresh session.
    processor->setStateInformation(missing.data(), static_cast<int>(missing.size()));
    editor = openEditor(*processor);
    EXPECT_FALSE(processor->room.getUuidValue().get().has_value());
    EXPECT_TRUE(roomFolders(folders).empty()) << "no first room is made";
    ASSERT_TRUE(editor->confirmation().isVisible());
    EXPECT_EQ(editor->confirmation().titleLabel().getText(), "ROOM NOT OPENED");
    const juce::String message = editor->confirmation().messageLabel().getText();
    // The folder's identifier is no name the user knows; with nothing left
    // that knows the room's name, the notice says which room in words.
    EXPECT_FALSE(message.contains(missing)) << message;
    EXPECT_TRUE(message.startsWith("The room this session uses could not be opened: its folder "
                                   "is missing."))
        << message;
    EXPECT_EQ(editor->header().statusLabel().getText(), message);
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    // Saving the session must give back the room it could not open. Otherwise one start with the
    // folder missing would make the session forget its room.
    EXPECT_EQ(state.toString().toStdString(), missing);

    // Another room opened from the session clears the fault.
    const std::string other = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    // The second room is a folder named by its identifier with a room.json that holds only a name.
    // That is enough for it to open.
    ASSERT_TRUE(folders.root().getChildFile(other).createDirectory());
    ASSERT_TRUE(folders.root()
                    .getChildFile(other)
                    .getChildFile("room.json")
                    .replaceWithText("{\"name\": \"Hall\"}"));
    processor->setStateInformation(other.data(), static_cast<int>(other.size()));
    EXPECT_EQ(processor->appState.getRoomOpenFaultValue().get(), "");
    // The status line showed the fault before, so naming the new room proves that the header was
    // refreshed without reopening the window.
    EXPECT_TRUE(editor->header().statusLabel().getText().startsWith("Edit - Room: Hall"));
}

using test::runMessagesUntil;

// Started on a session whose room cannot be opened, the editor lets nothing
// be edited into the unnamed room in memory (which would never reach the
// disk): the views below the header are covered while the header, with its
// room menu, stays in reach. (The menu's popup is tested under Xvfb.)
TEST_F(PluginEditorTest, WhileNoRoomIsOpenTheViewsAreCoveredAndOnlyTheHeaderIsInReach) {
    const std::string missing = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
    processor->setStateInformation(missing.data(), static_cast<int>(missing.size()));
    editor = openEditor(*processor);
    editor->setVisible(true); // as the host shows it
    ASSERT_FALSE(processor->room.getUuidValue().get().has_value());
    // No first room is made, so no samples are offered for it, although
    // the room store does not exist.
    EXPECT_FALSE(editor->firstRunPanel().isVisible());
    ASSERT_TRUE(editor->confirmation().isVisible());
    editor->confirmation().confirmButton().triggerClick();
    // The notice covers the whole window and would take the clicks tested below, so it must be
    // gone first. The click is posted, hence the wait.
    ASSERT_TRUE(runMessagesUntil([&] { return !editor->confirmation().isVisible(); }));

    NoRoomComponent& cover = editor->noRoomCover();
    ASSERT_TRUE(cover.isVisible());
    // The cover starts where the header ends, at 30, and has the remaining 700 - 30 = 670 pixels.
    EXPECT_EQ(cover.getBounds(), Rect(0, 30, 960, 670));
    EXPECT_EQ(cover.titleLabel().getText(), "NO ROOM OPEN");
    HeaderComponent& header = editor->header();
    GestureComponent& list = editor->editView().gestureList();
    struct Case {
        const char* what;
        juce::Component& target;
        bool reached;
    };
    // The first three targets lie below y 30 under the cover, the last two in the header above it.
    // Clicks on both groups show that the cover blocks the views but not the way to another room.
    for (const Case& c :
         {Case{"+", list.addButton(), false}, Case{"the search box", list.searchBox(), false},
          Case{"the keyboard", editor->keyboardView(), false},
          Case{"the room button", header.roomButton(), true},
          Case{"the observe button", header.observeButton(), true}})
        EXPECT_EQ(clickReaches(*editor, c.target), c.reached) << c.what;
}

// Deleting the last room leaves no room: once New Room's panel is closed by
// its X, the header does not name the deleted room with its size, and no
// card of it shows beneath the cover.
TEST_F(PluginEditorTest, AfterTheLastRoomIsDeletedTheHeaderSaysNoRoomAndNoCardOfItShows) {
    editor = openEditor(*processor);
    editor->setVisible(true);
    editor->firstRunPanel().sampleToggle().setToggleState(false, juce::dontSendNotification);
    // Accepting with the toggle off closes the offer and leaves the room empty, so the two
    // gestures added next are its only ones.
    editor->firstRunPanel().acceptButton().triggerClick();
    ASSERT_TRUE(runMessagesUntil([&] { return !editor->firstRunPanel().isVisible(); }));
    processor->room.addGesture("Kept", 60);
    processor->room.addGesture("Also kept", 61);
    GestureComponent& list = editor->editView().gestureList();
    // Cards are made when messages run, not inside addGesture. Waiting for the second one makes
    // sure that there are cards which the deletion has to remove.
    ASSERT_TRUE(runMessagesUntil([&] { return test::cardAt(list.table(), 1) != nullptr; }));
    HeaderComponent& header = editor->header();
    EXPECT_EQ(header.statusLabel().getText(),
              "Edit - Room: My First Room ( W: 6.0 H: 3.0 D: 5.0 )");

    // Delete Room, as the menu's popup picks it (the popup itself needs a
    // display: tests/plugin/ui/xvfb/RoomMenuTest.cpp).
    header.roomMenuBox().addItem("Delete Room", 4);
    // The synchronous notification runs the deletion inside this call, so the checks that follow
    // need no message loop.
    header.roomMenuBox().setSelectedId(4, juce::sendNotificationSync);
    ASSERT_FALSE(processor->room.getUuidValue().get().has_value());
    EXPECT_TRUE(roomFolders(folders).empty());
    ASSERT_TRUE(editor->roomOverlay().isVisible());
    editor->roomOverlay().onClose(); // the panel's X

    EXPECT_FALSE(editor->roomOverlay().isVisible());
    EXPECT_TRUE(editor->noRoomCover().isVisible());
    EXPECT_EQ(header.statusLabel().getText(), "Edit - No room open");
    // The list drops its cards later than the room drops its gestures, so this waits for the card
    // to disappear, while the header above is already right.
    EXPECT_TRUE(runMessagesUntil([&] { return test::cardAt(list.table(), 0) == nullptr; }));
    EXPECT_EQ(list.table().getNumRows(), 0);
}

// The notice names the room by the name the user gave it, where a source
// still holds it, and speaks of a session only where there is one.
TEST_F(PluginEditorTest, TheRoomNotOpenedNoticeNamesTheRoomInTheWordsOfWhereItRuns) {
    const std::string missing = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
    const juce::File configFolder = folders.folder().getChildFile("config");
    ASSERT_TRUE(configFolder.createDirectory());
    // Points the settings at a folder inside the test's own, so the file saved below is the one
    // the instances read and the user's settings stay untouched.
    const test::ScopedEnvironmentVariable config("XDG_CONFIG_HOME",
                                                 test::TestFolders::path(configFolder));
    struct Case {
        juce::AudioProcessor::WrapperType wrapper;
        const char* settingsRoom; // the room the standalone's settings name
        const char* text;
    };
    // The settings hold the name "Hall" in all three cases. The first uses it because the
    // identifiers match. The second has the settings name another room, so "Hall" would be the
    // wrong name and is left out. The third matches too, but a plug-in in a host does not take the
    // name from the standalone's settings and speaks of the session.
    const std::vector<Case> cases{
        {juce::AudioProcessor::wrapperType_Standalone, "6ba7b810-9dad-41d1-80b4-00c04fd430c8",
         "The room \"Hall\" that QEL had open last could not be opened: its folder is missing. "
         "Open another room or make a new one in the room menu."},
        {juce::AudioProcessor::wrapperType_Standalone, "3f2504e0-4f89-41d3-9a0c-0305e82c3301",
         "The room QEL had open last could not be opened: its folder is missing. Open another "
         "room or make a new one in the room menu."},
        {juce::AudioProcessor::wrapperType_VST3, "6ba7b810-9dad-41d1-80b4-00c04fd430c8",
         "The room this session uses could not be opened: its folder is missing. Open another "
         "room or make a new one in the room menu; until then the session keeps naming this "
         "one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settingsRoom);
        {
            // The file is saved and its object gone before the instance is constructed, so the
            // instance reads finished settings.
            juce::PropertiesFile settings(standaloneSettingsOptions());
            settings.setValue("roomUuid", c.settingsRoom);
            settings.setValue("roomName", "Hall");
            ASSERT_TRUE(settings.save());
        }
        // JUCE gives this type to processors as they are constructed, so it is set just before and
        // cleared right after. Left in place, it would also apply to processors made later.
        juce::AudioProcessor::setTypeOfNextNewPlugin(c.wrapper);
        auto instance = std::make_unique<PluginProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        // Each case asks for the same missing room; only the wrapper and the settings differ.
        instance->setStateInformation(missing.data(), static_cast<int>(missing.size()));
        auto window = openEditor(*instance);
        EXPECT_EQ(window->confirmation().messageLabel().getText().toStdString(), c.text);
        window.reset();
    }
}

TEST_F(PluginEditorTest, ClosingTheWindowWritesNothingAndLeavesTheProcessorsModel) {
    editor = openEditor(*processor);
    const auto uuid = processor->room.getUuidValue().get();
    ASSERT_TRUE(uuid);
    const juce::File json = folders.root().getChildFile(*uuid).getChildFile("room.json");
    const juce::String before = json.loadFileAsString();
    // Changes the model in memory only. If closing the window saved the room, the file compared
    // below would hold this name.
    processor->room.getNameValue().set("Renamed but not saved");
    processor->appState.getViewModeValue().set(core::ViewMode::Observe);
    editor.reset();
    EXPECT_EQ(json.loadFileAsString(), before);
    EXPECT_EQ(processor->room.getNameValue().get(), "Renamed but not saved");
    EXPECT_EQ(processor->room.getUuidValue().get(), uuid);

    editor = openEditor(*processor);
    // The view mode lives in the processor's state, not in the window, so the new window starts in
    // the observe view.
    EXPECT_FALSE(editor->editView().isVisible());
    EXPECT_TRUE(editor->observeView().isVisible());
    EXPECT_EQ(processor->room.getUuidValue().get(), uuid);
}

TEST_F(PluginEditorTest, ASecondInstanceOnTheSameRoomShowsTheRoomInUseNoticeWhileTheFlagIsSet) {
    editor = openEditor(*processor);
    const auto uuid = processor->room.getUuidValue().get();
    ASSERT_TRUE(uuid);
    EXPECT_FALSE(editor->roomInUseNotice().isVisible());

    PluginProcessor second;
    // Naming the first instance's room makes the second one open it while the first still holds
    // it.
    second.setStateInformation(uuid->data(), static_cast<int>(uuid->size()));
    // The flag is set by the attempt to open the room, before the second instance has a window.
    // The window therefore has to read it at opening and not just follow changes.
    ASSERT_TRUE(second.appState.getRoomInUseValue().get());
    std::unique_ptr<PluginEditor> secondEditor = openEditor(second);
    EXPECT_TRUE(secondEditor->roomInUseNotice().isVisible());
    // Above the views, below the first-run panel.
    EXPECT_GT(secondEditor->getIndexOfChildComponent(&secondEditor->roomInUseNotice()),
              secondEditor->getIndexOfChildComponent(&secondEditor->keyboardArea()));
    EXPECT_LT(secondEditor->getIndexOfChildComponent(&secondEditor->roomInUseNotice()),
              secondEditor->getIndexOfChildComponent(&secondEditor->firstRunPanel()));

    // The notice follows the flag in both directions and within the call, without messages being
    // run.
    second.appState.getRoomInUseValue().set(false);
    EXPECT_FALSE(secondEditor->roomInUseNotice().isVisible());
    second.appState.getRoomInUseValue().set(true);
    EXPECT_TRUE(secondEditor->roomInUseNotice().isVisible());
    secondEditor.reset();
}

// What to do once the room is free depends on what runs the instance: a host
// reloads its session; the standalone application has none and is started
// again.
TEST_F(PluginEditorTest, TheRoomInUseNoticeTellsWhatToDoWhereTheInstanceRuns) {
    // Opening this window creates the room and keeps it in use, so each instance made in the loop
    // comes second.
    editor = openEditor(*processor);
    const auto uuid = processor->room.getUuidValue().get();
    ASSERT_TRUE(uuid);
    struct Case {
        juce::AudioProcessor::WrapperType wrapper;
        const char* says;
        // Words that belong to the other kind of instance and must be absent from this one's text.
        const char* never;
    };
    for (const Case& c :
         {Case{juce::AudioProcessor::wrapperType_VST3, "reload this session", "start it again"},
          Case{juce::AudioProcessor::wrapperType_Standalone, "quit QEL and start it again",
               "reload"}}) {
        SCOPED_TRACE(c.says);
        // The wrapper type is read at construction, so it has to be set before the second instance
        // is made and cleared again after it.
        juce::AudioProcessor::setTypeOfNextNewPlugin(c.wrapper);
        auto second = std::make_unique<PluginProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        second->setStateInformation(uuid->data(), static_cast<int>(uuid->size()));
        ASSERT_TRUE(second->appState.getRoomInUseValue().get());
        auto secondEditor = openEditor(*second);
        ASSERT_TRUE(secondEditor->roomInUseNotice().isVisible());
        const auto text = secondEditor->roomInUseNotice().messageLabel().getText();
        EXPECT_TRUE(text.contains(c.says)) << text;
        EXPECT_FALSE(text.contains(c.never)) << text;
        secondEditor.reset();
    }
}

// A standalone application whose settings folder is a file can keep no
// session: each start opens the room written last instead of making a new
// empty room, and a settings fault is told as the other storage faults are.
TEST_F(PluginEditorTest, AStandaloneWithoutUsableSettingsOpensTheRoomWrittenLast) {
    const juce::File notAFolder = folders.folder().getChildFile("config");
    // With a plain file at this path no settings folder can be created beneath it, so settings can
    // be neither read nor saved.
    ASSERT_TRUE(notAFolder.replaceWithText("not a folder"));
    const test::ScopedEnvironmentVariable config("XDG_CONFIG_HOME",
                                                 test::TestFolders::path(notAFolder));
    const std::string older = "2b1c3d4e-5f6a-4b7c-8d9e-0f1a2b3c4d5e";
    const std::string newer = "9e8d7c6b-5a4f-4e3d-8c2b-1a0f9e8d7c6b";
    for (const auto& [uuid, name] : {std::pair{older, "Old"}, std::pair{newer, "Latest"}}) {
        const juce::File json = folders.root().getChildFile(uuid).getChildFile("room.json");
        ASSERT_TRUE(json.getParentDirectory().createDirectory());
        ASSERT_TRUE(json.replaceWithText("{\"name\": \"" + juce::String(name) + "\"}"));
    }
    // Both files were just written and could carry nearly equal times. Moving the older one back
    // by an hour makes the choice of the latest room certain.
    ASSERT_TRUE(
        folders.root()
            .getChildFile(older)
            .getChildFile("room.json")
            .setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::hours(1)));

    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
    // Replaces the fixture's processor, which was constructed without the standalone type.
    processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    editor = openEditor(*processor);
    // No state was given and no settings are usable, so the file time alone decides, and the room
    // written last is opened.
    EXPECT_EQ(processor->room.getUuidValue().get(), std::optional<std::string>(newer));
    EXPECT_EQ(processor->room.getNameValue().get(), "Latest");
    EXPECT_EQ(roomFolders(folders).size(), 2u) << "no new room is made";

    // The fault is put in by hand, so this part checks only how it is shown: the notice and the
    // status line must both follow at once.
    processor->appState.getSettingsSaveFaultValue().set(
        "QEL could not save its settings, which remember the open room: a file has the name of "
        "its folder.");
    ASSERT_TRUE(editor->confirmation().isVisible());
    EXPECT_EQ(editor->confirmation().titleLabel().getText(), "SETTINGS NOT SAVED");
    EXPECT_TRUE(editor->header().statusLabel().getText().contains("could not save its settings"));
}

TEST(RoomInUseComponent, TheCardIsAtMost420WideCentredWithItsTitleAndMessage) {
    struct Case {
        int width, height;
        Rect card;
    };
    // The card is centred: (960 - 420) / 2 = 270 and (700 - 132) / 2 = 284. In a width of 500 it
    // shrinks to 300 and leaves 100 on each side. Its height never shrinks, so at 100 it starts at
    // (100 - 132) / 2 = -16 and reaches beyond both edges.
    for (const Case& c : std::vector<Case>{{960, 700, {270, 284, 420, 132}},
                                           {500, 700, {100, 284, 300, 132}},
                                           {960, 100, {270, -16, 420, 132}}}) {
        SCOPED_TRACE(c.width);
        RoomInUseComponent notice;
        notice.setBounds(0, 0, c.width, c.height);
        EXPECT_EQ(notice.cardBounds(), c.card);
        // The text keeps 16 pixels from each side of the card, hence 32 less. The message ends at
        // 44 + 72 = 116, which leaves 16 below it as well.
        const int inner = c.card.getWidth() - 32;
        EXPECT_EQ(notice.titleLabel().getBounds(),
                  Rect(c.card.getX() + 16, c.card.getY() + 16, inner, 18));
        EXPECT_EQ(notice.messageLabel().getBounds(),
                  Rect(c.card.getX() + 16, c.card.getY() + 44, inner, 72));
    }
    RoomInUseComponent notice;
    notice.setBounds(0, 0, 960, 700);
    EXPECT_EQ(notice.titleLabel().getText(), "ROOM IN USE");
    EXPECT_TRUE(notice.messageLabel().getText().startsWith("The room this instance uses"));
    const juce::Image image = uicore::test::paintToImage(notice);
    // This point lies outside the card. The next one lies inside it but left of the text, which
    // starts at x 286, so no letter can disturb the colour. The border is sampled on the card's
    // top edge with a wider tolerance.
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(10, 10), juce::Colour(style::overlayDim)));
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(275, 400), juce::Colour(style::panelFill)));
    EXPECT_TRUE(
        uicore::test::near(image.getPixelAt(480, 284), juce::Colour(style::panelBorder), 40));
}

TEST(FirstRunComponent, TheCardIsAtMost540WideWithHeadingToggleAndButtonInside) {
    FirstRunComponent panel;
    panel.setBounds(0, 0, 960, 700);
    const Rect card = panel.cardBounds();
    // Centred as (960 - 540) / 2 = 210 and (700 - 150) / 2 = 275. The content keeps 20 pixels on
    // all sides: 230 to 730 across, and from 295 down to 405, where the button ends.
    EXPECT_EQ(card, Rect(210, 275, 540, 150));
    EXPECT_EQ(panel.heading().getBounds(), Rect(230, 295, 500, 20));
    EXPECT_EQ(panel.sampleToggle().getBounds(), Rect(230, 327, 500, 24));
    EXPECT_EQ(panel.acceptButton().getBounds(), Rect(230, 375, 500, 30));
    EXPECT_EQ(panel.sampleToggle().getButtonText(), "Start with a few sample gestures");
    EXPECT_TRUE(panel.sampleToggle().getToggleState());
    // A width of 30 cannot hold the 20 pixel margins on both sides, so the content's width must
    // stop at zero and not turn negative.
    panel.setBounds(0, 0, 30, 700);
    EXPECT_EQ(panel.heading().getWidth(), 0);
    EXPECT_EQ(panel.acceptButton().getWidth(), 0);
}

} // namespace
} // namespace tk::qel
