// Takes the user manual's twelve screenshots of the real editor window on an
// X display and writes them as PNG files into a folder:
//
//   edit-view.png         the whole window, edit view
//   header-strip.png      the header
//   keyboard-strip.png    the key range strip and the keyboard
//   gesture-panel.png     the gesture list column
//   gesture-card.png      the selected gesture's card
//   editor-column.png     the gesture editor column, elevation tab
//   motion-tab.png        the editor column's tab panel, motion tab
//   stereo-width-tab.png  the same, stereo-width tab
//   inspector-column.png  the inspector column
//   trim-editor.png       the whole window with the trim editor open
//   observe-view.png      the whole window, observe view
//   room-editor.png       the whole window after the room menu's "Edit Room"
//
// The editor opens over a plug-in instance whose data and temporary folders
// are made for the run and removed afterwards. It meets the first-run offer,
// which is accepted: the first room gets the five sample gestures, and the
// shots wait until all of them are rendered. The stereo gesture "Ocean Waves"
// is selected with a click on its card, and every other view is reached as a
// user reaches it: the editor column's tab buttons, the inspector's trim
// button, the header's view buttons and the room menu. The pointer waits
// outside the window, so no control is hovered and the status line shows
// the view and the room. Each shot is taken once the window's pixels hold
// still over several grabs.
//
// Needs an X display with the window-manager atoms a plug-in window wants
// and xdotool; tools/manual-shots.sh runs it under its own Xvfb and writes
// into resources/manual.
//
// Usage: qel_manual_shots <output folder>   (--help: this line)

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/gesture/Gesture.h"
#include "core/rendering/RenderState.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "plugin/ui/header/RoomMenuAdapter.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "support/xvfb/OnScreen.h"
#include "support/xvfb/ScreenGrab.h"
#include "support/xvfb/XdoTool.h"
#include "tools/tool_arguments/OutputArgument.h"
#include "tools/tool_arguments/OutputPlace.h"
#include "tools/tool_arguments/PictureFile.h"

namespace {

using namespace tk::qel;

constexpr const char* kSelectedGesture = "Ocean Waves";
// The processor runs as a host would prepare it.
constexpr double kShotRate = 48000.0;
constexpr int kShotBlock = 512;
constexpr int kSampleGestures = 5;
// Five sample renders on a loaded machine.
constexpr int kRenderDeadlineMs = 10 * 60 * 1000;
// A view or the window shown; reached only on a fault, also on a busy machine.
constexpr int kViewDeadlineMs = 120000;
// Grabs in a row, 150 ms apart, that must show the same pixels.
constexpr int kStillGrabs = 3;
// Every picture takeShots() writes, each checked before the window opens.
const std::vector<std::string> kShotNames{
    "edit-view.png",        "header-strip.png",  "keyboard-strip.png", "gesture-panel.png",
    "gesture-card.png",     "editor-column.png", "motion-tab.png",     "stereo-width-tab.png",
    "inspector-column.png", "trim-editor.png",   "observe-view.png",   "room-editor.png"};

void fail(const char* what) {
    std::fprintf(stderr, "qel_manual_shots: %s\n", what);
}

template <typename Condition>
bool runUntil(Condition done, int ms) {
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(ms);
    while (!done()) {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
}

void settle(int ms) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

using test::xdotool;

bool movePointerTo(juce::Point<int> p) {
    return xdotool({"mousemove", "--sync", juce::String(p.x), juce::String(p.y)});
}

bool clickAt(juce::Point<int> p) {
    return movePointerTo(p) && xdotool({"click", "1"});
}

// The bottom-right corner of the screen, away from the window.
bool parkPointer(const PluginEditor& editor) {
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return false;
    const auto corner = display->totalArea.getBottomRight() - juce::Point<int>(1, 1);
    return !editor.getScreenBounds().contains(corner) && movePointerTo(corner);
}

bool rendersDone(PluginProcessor& processor) {
    if (processor.room.getNumGesture() != kSampleGestures ||
        processor.renderQueue.getRunningItem() || !processor.renderQueue.getWaitingItems().empty())
        return false;
    for (std::size_t i = 0; i < processor.room.getNumGesture(); ++i) {
        core::Gesture& gesture = processor.room.getGesture(i);
        if (gesture.getBinauralCache() == nullptr ||
            processor.renderStates.get(&gesture) != core::RenderState::Idle)
            return false;
    }
    return true;
}

int gestureIndex(core::Room& room, const char* name) {
    for (std::size_t i = 0; i < room.getNumGesture(); ++i)
        if (room.getGesture(i).getNameValue().get() == name)
            return static_cast<int>(i);
    return -1;
}

bool samePixels(const test::ScreenPixels& a, const test::ScreenPixels& b) {
    return !a.empty() && a.width == b.width && a.height == b.height && a.argb == b.argb;
}

// What the X server shows of a rectangle of the screen (OpenGL views
// included), as an opaque image.
test::ScreenPixels grabScreen(juce::Rectangle<int> area) {
    return test::grabScreen(area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

// Where a component lies in the window.
juce::Rectangle<int> areaOf(const PluginEditor& editor, const juce::Component& component) {
    return editor.getLocalArea(&component, component.getLocalBounds());
}

// The window's pixels once they stop changing, and the named part of them
// written under `name` into the output folder.
bool shoot(PluginEditor& editor, const juce::File& out, const char* name,
           juce::Rectangle<int> area) {
    if (area.isEmpty() || !editor.getLocalBounds().contains(area)) {
        fail(name);
        return false;
    }
    const auto window = editor.getScreenBounds();
    // The whole window painted afresh, so that no shot keeps what earlier
    // partial repaints left; then, since an OpenGL view's first frame can
    // take a while, the pixels have to hold still over several grabs.
    editor.repaint();
    test::ScreenPixels current;
    int unchanged = 0;
    for (int attempt = 0; attempt < 200 && unchanged < kStillGrabs; ++attempt) {
        settle(150);
        test::ScreenPixels next = grabScreen(window);
        unchanged = samePixels(current, next) ? unchanged + 1 : 0;
        current = std::move(next);
    }
    if (unchanged < kStillGrabs) {
        fail(name);
        return false;
    }
    juce::Image part(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        const juce::Image::BitmapData pixels(part, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                pixels.setPixelColour(x, y,
                                      juce::Colour(current.at(area.getX() + x, area.getY() + y)));
    }
    const bool written = tk::tools::writePicture(part, out.getChildFile(name));
    std::printf("%-22s %4d x %3d at (%d, %d)\n", name, area.getWidth(), area.getHeight(),
                area.getX(), area.getY());
    if (!written)
        fail(name);
    return written;
}

// Strikes every sample gesture's key (60 to 64) and runs the processor for
// the given time of audio.
void strikeAndPlay(PluginProcessor& processor, double seconds) {
    juce::AudioBuffer<float> buffer(2, kShotBlock);
    juce::MidiBuffer midi;
    // One block first: it takes the rendered clips that the message thread
    // handed over, so that the keys find them.
    processor.processBlock(buffer, midi);
    settle(50);
    for (int key = 60; key <= 64; ++key)
        midi.addEvent(juce::MidiMessage::noteOn(1, key, static_cast<juce::uint8>(100)), 0);
    const int blocks = static_cast<int>(seconds * kShotRate / kShotBlock);
    for (int block = 0; block < blocks; ++block) {
        buffer.clear();
        processor.processBlock(buffer, midi);
        midi.clear();
    }
    settle(100); // the message thread's clocks read where the players are
}

bool takeShots(const juce::File& out) {
    PluginProcessor processor;
    processor.prepareToPlay(kShotRate, kShotBlock);
    PluginEditor editor(processor);
    editor.setTopLeftPosition(0, 0);
    editor.addToDesktop(0);
    editor.setVisible(true);
    // Real clicks go to the window once the server shows it.
    if (!runUntil([&] { return test::isOnScreen(editor); }, kViewDeadlineMs)) {
        fail("the window does not show");
        return false;
    }
    if (!parkPointer(editor)) {
        fail("cannot move the pointer away from the window (xdotool)");
        return false;
    }
    const auto shot = [&](const char* name, juce::Rectangle<int> area) {
        return shoot(editor, out, name, area);
    };

    // A fresh computer: the first-run offer, accepted with its samples.
    if (!runUntil([&] { return editor.firstRunPanel().isShowing(); }, kViewDeadlineMs)) {
        fail("the first-run offer does not show");
        return false;
    }
    editor.firstRunPanel().acceptButton().triggerClick();
    if (!runUntil([&] { return rendersDone(processor); }, kRenderDeadlineMs)) {
        fail("the sample gestures were not rendered in time");
        return false;
    }

    // The stereo gesture, selected with a click on its card's path drawing.
    GestureComponent& list = editor.editView().gestureList();
    const int selected = gestureIndex(processor.room, kSelectedGesture);
    juce::Component* card = selected < 0 ? nullptr : list.table().getCellComponent(1, selected);
    if (card == nullptr) {
        fail("the selected gesture's card is not on screen");
        return false;
    }
    const auto cardArea = card->getScreenBounds();
    if (!clickAt({cardArea.getRight() - 30, cardArea.getCentreY()}) || !parkPointer(editor) ||
        !runUntil(
            [&] {
                return processor.room.getSelectedGestureIndexValue().get() ==
                           std::optional<std::size_t>(static_cast<std::size_t>(selected)) &&
                       editor.editView().gestureEditor() != nullptr;
            },
            kViewDeadlineMs)) {
        fail("a click on the card does not select its gesture");
        return false;
    }
    auto* column = dynamic_cast<EditorComponent*>(editor.editView().gestureEditor());
    auto* inspector = dynamic_cast<InspectorComponent*>(editor.editView().inspector());
    if (column == nullptr || inspector == nullptr) {
        fail("the selected gesture has no editor columns");
        return false;
    }
    column->getElevationTab().triggerClick();
    // The selected gesture's sound is read in the background.
    if (!runUntil([&] { return !inspector->source().waveform().getWaveformData().empty(); },
                  kViewDeadlineMs)) {
        fail("the selected gesture's sound is not drawn");
        return false;
    }

    bool ok = true;
    ok &= shot("edit-view.png", editor.getLocalBounds());
    ok &= shot("header-strip.png", areaOf(editor, editor.header()));
    ok &= shot(
        "keyboard-strip.png",
        areaOf(editor, editor.keyRangeStrip()).getUnion(areaOf(editor, editor.keyboardArea())));
    ok &= shot("gesture-panel.png", areaOf(editor, list));
    ok &= shot("gesture-card.png", areaOf(editor, *card));
    ok &= shot("editor-column.png", areaOf(editor, *column));
    ok &= shot("inspector-column.png", areaOf(editor, *inspector));

    const auto tabPanel = editor.getLocalArea(column, column->getSubEditorPanel());
    column->getMotionTab().triggerClick();
    ok &= shot("motion-tab.png", tabPanel);
    column->getStereoWidthTab().triggerClick();
    ok &= shot("stereo-width-tab.png", tabPanel);
    column->getElevationTab().triggerClick();

    inspector->source().trimButton().triggerClick();
    if (runUntil([&] { return editor.trimOverlay().isShowing(); }, kViewDeadlineMs)) {
        ok &= shot("trim-editor.png", editor.getLocalBounds());
    } else {
        fail("the trim button does not open the trim editor");
        ok = false;
    }
    editor.trimOverlay().header().closeButton().triggerClick();

    // The observe view draws only what sounds: the five keys struck through
    // the processor as a host would, two seconds played, then no further
    // blocks, so the sources stand still where they are for the shot.
    strikeAndPlay(processor, 2.0);
    HeaderComponent& header = editor.header();
    header.observeButton().triggerClick();
    if (runUntil([&] { return editor.observeView().isShowing(); }, kViewDeadlineMs)) {
        ok &= shot("observe-view.png", editor.getLocalBounds());
    } else {
        fail("the observe button does not show the observe view");
        ok = false;
    }
    header.editButton().triggerClick();

    // "Edit Room" from the room menu, chosen in its popup as the menu
    // reports a choice.
    header.roomButton().triggerClick();
    if (runUntil([&] { return header.roomMenuBox().isPopupActive(); }, kViewDeadlineMs)) {
        settle(50);
        header.roomMenuBox().setSelectedId(RoomMenuAdapter::kEditRoomId,
                                           juce::sendNotificationSync);
        juce::PopupMenu::dismissAllActiveMenus();
        settle(100);
        ok &= shot("room-editor.png", editor.getLocalBounds());
    } else {
        fail("the room button does not open the room menu");
        ok = false;
    }
    juce::PopupMenu::dismissAllActiveMenus();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto status = tk::tools::checkOutput(
            argc, argv, "<output folder>",
            "Takes the user manual's twelve screenshots of the editor window on an X display "
            "(tools/manual-shots.sh runs it under Xvfb).",
            tk::tools::OutputKind::Folder, kShotNames))
        return *status;
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isEmpty()) {
        fail("needs an X display: run tools/manual-shots.sh");
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File out =
        juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    if (const auto made = out.createDirectory(); made.failed())
        return tk::tools::refuseOutput(tk::tools::programName(argc, argv), argv[1],
                                       made.getErrorMessage().toStdString());
    if (grabScreen({0, 0, 1, 1}).empty()) {
        fail("cannot read the display's pixels");
        return 1;
    }
    // Data and temporary folders of this run only.
    const juce::File base = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getNonexistentChildFile("qel-manual-shots", "");
    const juce::File temporary = base.getChildFile("tmp");
    if (!base.createDirectory() || !temporary.createDirectory()) {
        fail("cannot make a temporary folder");
        return 1;
    }
    ::setenv("XDG_DATA_HOME", base.getFullPathName().toRawUTF8(), 1);
    ::setenv("TMPDIR", temporary.getFullPathName().toRawUTF8(), 1);
    const bool ok = takeShots(out);
    (void)base.deleteRecursively();
    return ok ? 0 : 1;
}
