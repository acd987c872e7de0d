// The edit view in a real window on Xvfb, over a real plug-in instance,
// driven with real X input (xdotool): add a gesture with a click, import a
// sound through the chooser, rename the card by typing, recolour it in the
// palette, then check room.json
// after the host saves its state and the render in binauralized/.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/factory/IStorageFactory.h"
#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/desktop/XInputQueueWatch.h"
#include "plugin/ui/editor/MainComponent.h"
#include "support/Patience.h"
#include "support/plugin/GestureListFixture.h"
#include "support/plugin/TestSoundFiles.h"
#include "support/xvfb/OnScreen.h"

namespace tk::qel {
namespace {

using test::runMessages;

bool waitFor(const std::function<bool()>& condition,
             std::chrono::seconds patience = test::kBackgroundPatience) {
    return test::runMessagesUntil(condition, patience);
}

// Runs xdotool with an argument list (no shell) and waits for it.
bool xdotoolServingMessages(const juce::StringArray& arguments) {
    juce::StringArray command("xdotool");
    command.addArray(arguments);
    juce::ChildProcess process;
    if (!process.start(command))
        return false;
    while (process.isRunning())
        runMessages(5);
    return process.getExitCode() == 0;
}

bool clickAt(juce::Component& component, juce::Point<int> local) {
    const auto global = component.localPointToGlobal(local);
    return xdotoolServingMessages(
        {"mousemove", "--sync", juce::String(global.x), juce::String(global.y), "click", "1"});
}

TEST(GestureListUnderXvfb, AddImportRenameWithRealInputThenSaveAndRender) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    test::TestFolders folders;
    auto processor = std::make_unique<PluginProcessor>();
    ASSERT_TRUE(core::storageFactory()
                    .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                       std::make_unique<JsonSerializerAdapter>(), processor->room)
                    ->create("Window Room"));
    test::PopupLog popups;
    auto view = std::make_unique<MainComponent>(processor->room, processor->renderStates,
                                                processor->appState.getRoomInUseValue(), nullptr,
                                                test::recordingPopups(popups));
    view->setBounds(60, 60, 948, 571);
    view->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    view->juce::Component::setVisible(true);
    view->toFront(true);
    // As the editor's window is watched: input that Xlib reads during another
    // call reaches the windows within a frame.
    const XInputQueueWatch inputWatch(*view);
    // Clicks go to the window once the server shows it.
    ASSERT_TRUE(waitFor([&] { return test::isOnScreen(*view); }, test::kScreenPatience));
    auto& list = view->gestureList();
    auto& room = processor->room;

    // Add, with a real click on the add button.
    ASSERT_TRUE(clickAt(list.addButton(), list.addButton().getLocalBounds().getCentre()));
    ASSERT_TRUE(waitFor([&] { return room.getNumGesture() == 1; }, test::kScreenPatience));
    ASSERT_TRUE(
        waitFor([&] { return test::cardAt(list.table(), 0) != nullptr; }, test::kScreenPatience));
    auto* card = test::cardAt(list.table(), 0);

    // A click on the thumbnail (a child) selects the gesture through the card.
    ASSERT_TRUE(clickAt(card->thumbnail(), {20, 20}));
    ASSERT_TRUE(waitFor([&] { return room.getSelectedGestureIndexValue().get().has_value(); },
                        test::kScreenPatience));

    // Import through the chooser opened by the card's "Load" button.
    ASSERT_TRUE(clickAt(card->loadButton(), card->loadButton().getLocalBounds().getCentre()));
    ASSERT_TRUE(waitFor([&] { return popups.chooserOpened == 1; }, test::kScreenPatience));
    const auto wav = folders.folder().getChildFile("cello.wav");
    ASSERT_TRUE(
        test::writeSoundFile(wav, false, 44100.0, 16, test::sineChannels(1, 8820, 44100.0, 220.0)));
    popups.pendingChoice(wav);
    runMessages();
    auto& gesture = room.getGesture(0);
    ASSERT_FALSE(gesture.getSoundfileValue().get().empty());

    // Rename: a click on the selected card's name opens its editor; type.
    card = test::cardAt(list.table(), 0);
    ASSERT_TRUE(clickAt(card->nameLabel(), {20, 10}));
    ASSERT_TRUE(waitFor([&] { return card->nameLabel().getCurrentTextEditor() != nullptr; },
                        test::kScreenPatience));
    ASSERT_TRUE(xdotoolServingMessages({"key", "--clearmodifiers", "ctrl+a"}));
    ASSERT_TRUE(xdotoolServingMessages({"type", "--delay", "20", "Cello"}));
    ASSERT_TRUE(xdotoolServingMessages({"key", "Return"}));
    ASSERT_TRUE(
        waitFor([&] { return gesture.getNameValue().get() == "Cello"; }, test::kScreenPatience));
    EXPECT_EQ(test::cardAt(list.table(), 0)->nameLabel().getText(), "Cello");

    // Recolour: a click on the stripe opens the real palette in a call-out
    // box; a click on a swatch picks it and closes the box.
    popups.nativePalette = true;
    const auto openPalette = []() -> uicore::ColorPalette* {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
                for (auto* child : box->getChildren())
                    if (auto* palette = dynamic_cast<uicore::ColorPalette*>(child))
                        return palette->isShowing() ? palette : nullptr;
        return nullptr;
    };
    // The stripe is clicked again only when no box opened at all.
    for (int attempt = 0; attempt < 3 && openPalette() == nullptr; ++attempt) {
        card = test::cardAt(list.table(), 0);
        ASSERT_TRUE(clickAt(*card, {3, 30}));
        waitFor([&] { return openPalette() != nullptr; }, std::chrono::seconds(5));
    }
    ASSERT_TRUE(waitFor([&] { return openPalette() != nullptr; }, test::kScreenPatience))
        << "the palette opens in a call-out box";
    const int swatch = 30;
    const auto wanted = uicore::ColorPalette::palette()[swatch];
    const auto picked = [&] {
        return gesture.getColorValue().get() ==
               juce::String::toHexString(wanted.getARGB()).toStdString();
    };
    // A box that has only just opened may not take the first click on a
    // loaded machine: click again while it is still open and nothing was
    // picked.
    for (int attempt = 0; attempt < 5 && !picked(); ++attempt) {
        auto* palette = openPalette();
        if (palette == nullptr)
            break;
        // The box takes the click once the server shows it.
        const juce::Component::SafePointer<juce::Component> box(palette->getTopLevelComponent());
        ASSERT_TRUE(waitFor([&] { return box == nullptr || test::isOnScreen(*box); },
                            test::kScreenPatience));
        if (box == nullptr)
            break;
        ASSERT_TRUE(clickAt(*palette, uicore::ColorPalette::swatchBounds(swatch).getCentre()));
        waitFor(picked, std::chrono::seconds(3));
    }
    ASSERT_TRUE(waitFor(picked, test::kScreenPatience));
    ASSERT_TRUE(waitFor(
        [&] {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)) != nullptr)
                    return false;
            return true;
        },
        test::kScreenPatience))
        << "the pick closes the box";

    // The render, then the host's state save.
    const auto folder =
        folders.root().getChildFile(juce::String(room.getUuidValue().get().value_or("")));
    ASSERT_TRUE(waitFor([&] {
        return gesture.getBinauralCache() != nullptr &&
               folder.getChildFile("binauralized")
                       .getNumberOfChildFiles(juce::File::findFiles, "*.wav") == 1;
    }));
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    EXPECT_EQ(state.toString().toStdString(), room.getUuidValue().get().value_or(""));
    const auto json = juce::JSON::parse(folder.getChildFile("room.json"));
    const auto* gestures = json["gestures"].getArray();
    ASSERT_NE(gestures, nullptr);
    ASSERT_EQ(gestures->size(), 1);
    EXPECT_EQ((*gestures)[0]["name"].toString(), "Cello");
    EXPECT_EQ((*gestures)[0]["soundfile"].toString(),
              juce::String(gesture.getSoundfileValue().get()));
    EXPECT_EQ((*gestures)[0]["color"].toString(), juce::String::toHexString(wanted.getARGB()));
    EXPECT_EQ(static_cast<int>((*gestures)[0]["midiNote"]), 69);

    // Closing the view while a name is being typed commits it: the list
    // gives the focus away before its presenters go.
    // The call-out box took the X focus with it; there is no window manager
    // to hand it back.
    ASSERT_TRUE(xdotoolServingMessages(
        {"windowfocus", "--sync",
         juce::String(reinterpret_cast<juce::pointer_sized_uint>(view->getWindowHandle()))}));
    card = test::cardAt(list.table(), 0);
    ASSERT_TRUE(clickAt(card->nameLabel(), {20, 10}));
    ASSERT_TRUE(waitFor([&] { return card->nameLabel().getCurrentTextEditor() != nullptr; },
                        test::kScreenPatience));
    ASSERT_TRUE(xdotoolServingMessages({"key", "--clearmodifiers", "ctrl+a"}));
    ASSERT_TRUE(xdotoolServingMessages({"type", "--delay", "20", "Viola"}));
    ASSERT_TRUE(waitFor(
        [&] {
            auto* editor = card->nameLabel().getCurrentTextEditor();
            return editor != nullptr && editor->getText() == "Viola";
        },
        test::kScreenPatience));
    view.reset();
    EXPECT_EQ(gesture.getNameValue().get(), "Viola");
    processor.reset();
}

} // namespace
} // namespace tk::qel
