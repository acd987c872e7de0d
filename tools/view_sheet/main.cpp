// Paints the views' foundation, with no display, into PNGs for looking at:
// <prefix>lookandfeel.png, <prefix>header.png, <prefix>confirmation.png,
// <prefix>keystrip.png, <prefix>roomdrawing.png, the edit view over a
// twelve-gesture room in every render state, <prefix>editview.png, with
// single cards in their other looks, <prefix>gesturecards.png; each at
// twice the size; and the whole editor window at its own size over a
// fresh room store of its own: <prefix>window-firstrun.png (the first-run
// panel), <prefix>window.png (the first room with the sample gestures:
// header and keyboard with marked keys), <prefix>window-roominuse.png
// (a second instance on the same room), <prefix>window-roomnotopened.png
// and <prefix>window-noroom.png (a session whose room folder is gone: the
// notice, then the cover over the views); <prefix>inspector.png and
// <prefix>trim.png show a plug-in instance with a room made in a
// temporary folder holding one gesture with a synthesised sound.
//
// The gesture editor column at its standard size (371 x 571) over a room of
// its own, for a mono gesture on the elevation and motion tabs and for a
// stereo gesture, while its editor player sounds, on all three tabs:
// <prefix>column-<mono|stereo>-<tab>.png.
//
// The room editor over the window: see RoomEditorSheet.h.
//
// Usage: qel_view_sheet <output prefix>   (--help: this line)

#include <cstdio>
#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

#include "ObserveScenes.h"
#include "RoomEditorSheet.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/storage/IRoomCreator.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/adapters/TooltipSourceAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/MainComponent.h"
#include "plugin/ui/editor/OverlayHeaderComponent.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/editor/QelLookAndFeel.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/EditorComponent.h"
#include "plugin/ui/gestureeditor/trajectory/DimensionLabel.h"
#include "plugin/ui/gestureeditor/trajectory/DummyHead.h"
#include "plugin/ui/gestureeditor/trajectory/NodeLabel.h"
#include "plugin/ui/gesturelist/GestureRowComponent.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "plugin/ui/keyboard/KeyRangeStripComponent.h"
#include "plugin/ui/trim/TrimComponent.h"
#include "tools/tool_arguments/OutputPlace.h"
#include "tools/tool_arguments/PictureFile.h"

#include "core/engine/IClipRetirement.h"
#include "core/engine/IEqualizer.h"
#include "core/engine/IGain.h"
#include "core/engine/ISamplePlayer.h"
#include "core/engine/ISend.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Sample.h"
#include "core/platform/IClock.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/values/Value.h"

namespace {

using namespace tk::qel;
// Pixels per unit of layout: a sheet of 460 x 200 becomes a PNG of 920 x 400. The editor windows
// pass 1 instead.
constexpr float kScale = 2.0f;

// Every picture the sheet writes, after the prefix: each is checked before
// the first is painted, so that one the sheet cannot write stops it before
// it has written the others. The observe scenes are taken only on a display.
std::vector<std::string> pictureNames() {
    // Kept by hand: a name given to write() or snapshot() anywhere in this tool must also stand
    // here, or it is not checked before the painting starts. The column names are put together in
    // writeColumns from the shot's name and the tab's.
    std::vector<std::string> names{"lookandfeel.png",
                                   "header.png",
                                   "confirmation.png",
                                   "keystrip.png",
                                   "roomdrawing.png",
                                   "editview.png",
                                   "gesturecards.png",
                                   "inspector.png",
                                   "trim.png",
                                   "column-mono-elevation.png",
                                   "column-mono-motion.png",
                                   "column-stereo-elevation.png",
                                   "column-stereo-motion.png",
                                   "column-stereo-width.png",
                                   "window-firstrun.png",
                                   "window.png",
                                   "window-roominuse.png",
                                   "window-roomnotopened.png",
                                   "window-noroom.png",
                                   "roomeditor.png",
                                   "roomeditor-new.png",
                                   "roomeditor-notice.png"};
    // The same test as in writeObserveScenes, which without a display writes none of the three.
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0')
        names.insert(names.end(),
                     {"observe-default.png", "observe-front.png", "observe-above.png"});
    return names;
}

bool write(const juce::String& path, int width, int height,
           const std::function<void(juce::Graphics&)>& paint, float scale = kScale) {
    juce::Image image(juce::Image::ARGB, static_cast<int>(width * scale),
                      static_cast<int>(height * scale), true);
    {
        // The block ends the Graphics before the image is encoded, so that all drawing has reached
        // the image by then.
        juce::Graphics g(image);
        // Set before the painter runs, so painters work in unscaled units and components are drawn
        // sharp at the larger size instead of being enlarged afterwards.
        g.addTransform(juce::AffineTransform::scale(scale));
        g.fillAll(juce::Colour(style::appBackground));
        paint(g);
    }
    return tk::tools::writePicture(image,
                                   juce::File::getCurrentWorkingDirectory().getChildFile(path));
}

void paintAt(juce::Graphics& g, juce::Component& c, int x, int y) {
    // The saved state undoes the shift on return, so calls with different places do not add up.
    juce::Graphics::ScopedSaveState state(g);
    g.setOrigin(x, y);
    // Paints the component and its children straight into the picture; it need not be on a desktop
    // or have a parent.
    c.paintEntireComponent(g, false);
}

void lookAndFeel(juce::Graphics& g, QelLookAndFeel& laf) {
    juce::Component row;
    // The controls below are made children of this row so that they inherit its look; the row
    // itself is not painted.
    row.setLookAndFeel(&laf);
    row.setBounds(0, 0, 460, 200);
    const char* names[] = {"normal", "hover", "down", "disabled"};
    for (int i = 0; i < 4; ++i) {
        juce::TextButton button(names[i]);
        button.setBounds(0, 0, 90, 26);
        row.addAndMakeVisible(button);
        button.setEnabled(i != 3);
        juce::Graphics::ScopedSaveState state(g);
        // 90 wide at every 110: the buttons start at 10, 120, 230 and 340. The state saved in each
        // turn keeps the shifts from adding up.
        g.setOrigin(10 + i * 110, 10);
        // With no mouse about, hover and down are passed as flags (buttons 1 and 2); the disabled
        // look of button 3 comes from the component.
        laf.drawButtonBackground(g, button, laf.findColour(juce::TextButton::buttonColourId),
                                 i == 1, i == 2);
        laf.drawButtonText(g, button, i == 1, i == 2);
        row.removeChildComponent(&button);
    }
    juce::Slider slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setRange(0.0, 1.0);
    slider.setValue(0.6);
    slider.setBounds(0, 0, 200, 24);
    row.addAndMakeVisible(slider);
    paintAt(g, slider, 10, 50);
    // Painting is immediate, so the one slider can be changed and painted again for its second
    // look. The label below is used twice in the same way.
    slider.setValue(0.0);
    paintAt(g, slider, 230, 50);
    juce::Label label("l", "A label in textPrimary");
    label.setBounds(0, 0, 200, 24);
    label.setColour(juce::Label::outlineColourId, juce::Colour(style::panelBorder));
    row.addAndMakeVisible(label);
    paintAt(g, label, 10, 90);
    label.setEnabled(false);
    label.setText("The same, disabled", juce::dontSendNotification);
    paintAt(g, label, 230, 90);
    juce::ToggleButton toggle("A toggle button");
    toggle.setToggleState(true, juce::dontSendNotification);
    toggle.setBounds(0, 0, 200, 24);
    row.addAndMakeVisible(toggle);
    paintAt(g, toggle, 10, 130);
    juce::Label title("t", "SECTION TITLE");
    style::styleSectionTitle(title);
    title.setBounds(0, 0, 200, 24);
    row.addAndMakeVisible(title);
    paintAt(g, title, 230, 130);
    g.setColour(juce::Colour(style::controlWell));
    // The last argument keeps the window off the desktop; it serves just as the subject of the
    // title bar drawn below.
    juce::DocumentWindow window("QEL", juce::Colour(style::appBackground), 0, false);
    window.setLookAndFeel(&laf);
    {
        juce::Graphics::ScopedSaveState state(g);
        g.setOrigin(10, 166);
        // A window clips its title bar; the bar fills whatever it is given.
        g.reduceClipRegion(0, 0, 440, 26);
        laf.drawDocumentWindowTitleBar(window, g, 440, 26, 0, 440, nullptr, false);
    }
    // JUCE wants a look and feel let go before the components that used it or the look itself end;
    // hence the resets to null throughout this sheet.
    window.setLookAndFeel(nullptr);
    row.removeAllChildren();
    row.setLookAndFeel(nullptr);
}

// The editor windows over a room store made for them in the system's
// temporary folder (removed afterwards).
bool editorWindows(const juce::String& prefix) {
    // getNonexistentChildFile picks a name not yet taken, so the deletion at the end hits no
    // folder that was there before.
    const juce::File base = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getNonexistentChildFile("qel-view-sheet", "");
    const juce::File temporary = base.getChildFile("tmp");
    if (!base.createDirectory() || !temporary.createDirectory())
        return false;
    ::setenv("XDG_DATA_HOME", base.getFullPathName().toRawUTF8(), 1);
    ::setenv("TMPDIR", temporary.getFullPathName().toRawUTF8(), 1);
    // Paints an editor at its own size and scale 1, in whatever state it is in at the moment of
    // the call.
    const auto shoot = [&](const char* name, PluginEditor& editor) {
        return write(
            prefix + name, PluginEditor::kWidth, PluginEditor::kHeight,
            [&](juce::Graphics& g) { paintAt(g, editor, 0, 0); }, 1.0f);
    };
    bool ok = true;
    {
        // The store is empty at this point, which is what brings up the first-run panel; the
        // variables above must therefore be set before the processor is made.
        PluginProcessor first;
        auto editor = std::make_unique<PluginEditor>(first);
        ok &= shoot("window-firstrun.png", *editor);
        // The click arrives as a message, so the loop has to run before the room and its gestures
        // can be there.
        editor->firstRunPanel().acceptButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
        // The sample room has five gestures. A different count fails the sheet, yet the picture is
        // still written to show what happened.
        ok &= first.room.getNumGesture() == 5;
        ok &= shoot("window.png", *editor);

        // The session state handed to the second instance is nothing but the bytes of the room's
        // identifier.
        const auto uuid = first.room.getUuidValue().get().value_or("");
        // Made while the first instance still holds the room; this overlap is what the picture is
        // about, so `first` must live until after the shot.
        PluginProcessor second;
        second.setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
        auto secondEditor = std::make_unique<PluginEditor>(second);
        ok &= shoot("window-roominuse.png", *secondEditor);
        // Both editors go before either processor, as an editor refers to its processor.
        secondEditor.reset();
        editor.reset();
    }
    {
        // A session naming a room whose folder is gone: the notice, then,
        // once it is answered, the cover over the views.
        const std::string missing = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
        PluginProcessor processor;
        // The identifier is well formed but no folder in this fresh store bears it, so opening the
        // room has to fail.
        processor.setStateInformation(missing.data(), static_cast<int>(missing.size()));
        auto editor = std::make_unique<PluginEditor>(processor);
        ok &= shoot("window-roomnotopened.png", *editor);
        // Answers the notice. The picture of the notice must be taken before this, the one of the
        // cover after the loop has run.
        editor->confirmation().confirmButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
        ok &= editor->noRoomCover().isVisible();
        ok &= shoot("window-noroom.png", *editor);
    }
    // Both blocks have closed, so no processor is left that could still use the folder.
    base.deleteRecursively();
    return ok;
}

// A closed loop of `count` nodes on a circle of `radius`, turned by `turn`.
std::vector<tk::qel::core::TrajectoryNode> loop(int count, float radius, float turn) {
    std::vector<tk::qel::core::TrajectoryNode> nodes;
    // The angle between neighbouring nodes: with four nodes a quarter turn, about 1.571.
    const float step = juce::MathConstants<float>::twoPi / static_cast<float>(count);
    // Gives count + 1 nodes. The remainder brings the last index back to 0, so the last node
    // equals the first exactly, without the rounding a full turn would add. A count of 4 visits 0,
    // 90, 180, 270 and again 0 degrees.
    for (int i = 0; i <= count; ++i) {
        const float a = turn + step * static_cast<float>(i % count);
        tk::qel::core::TrajectoryNode node;
        node.position = {radius * std::cos(a), 0.0f, radius * std::sin(a)};
        // A third of the arc between two nodes, along the tangent, makes the curve nearly round.
        // For radius 0.7 and four nodes h is about 0.367: the node at (0.7, 0, 0) gets its handles
        // at z -0.367 and +0.367.
        const float h = radius * step / 3.0f;
        node.handleIn = {node.position.x + h * std::sin(a), 0.0f,
                         node.position.z - h * std::cos(a)};
        node.handleOut = {node.position.x - h * std::sin(a), 0.0f,
                          node.position.z + h * std::cos(a)};
        nodes.push_back(node);
    }
    return nodes;
}

// Twelve gestures: three in each render state, some sharing a sound, some
// without one, a few recoloured, the fifth selected.
void editView(juce::Graphics& g, QelLookAndFeel& laf) {
    using namespace tk::qel::core;
    Room room(std::make_unique<JsonSerializerAdapter>());
    GestureRenderStates renderStates;
    Value<bool> roomInUse(false);
    // A gesture finds its sample by the third value here: the entries of `sounds` below repeat it,
    // not the readable name that comes first.
    room.addSample({"bee.wav", 48000.0f, "s-bee.wav", 2});
    room.addSample({"gong.aiff", 48000.0f, "s-gong.aiff", 1});
    room.addSample({"rain loop.wav", 48000.0f, "s-rain.wav", 2});
    const char* names[] = {"Bee swarm",   "Gong",    "Rain",   "Bee solo",
                           "Passing car", "Whisper", "Gong 2", "Footsteps",
                           "Bee copy",    "Thunder", "Birds",  "Empty"};
    const char* sounds[] = {
        "s-bee.wav", "s-gong.aiff", "s-rain.wav", "s-bee.wav", "", "", "s-gong.aiff",
        "",          "s-bee.wav",   "s-rain.wav", "",          ""};
    const RenderState states[] = {RenderState::Idle, RenderState::Queued, RenderState::Rendering,
                                  RenderState::AwaitingPlayerStop};
    for (int i = 0; i < 12; ++i) {
        room.addGesture(names[i], 60 + i);
        // The render states are keyed by the gesture's address, so they are set on the room's own
        // object and not on a copy.
        auto& gesture = room.getGesture(static_cast<std::size_t>(i));
        gesture.getSoundfileValue().set(sounds[i]);
        // Gestures with an empty sound name get no audio. The others get silence of 0.5 to 2.5
        // seconds: 24000 * (1 + i % 5) frames at 48 kHz, so gesture 2 has 72000 frames, 1.5
        // seconds.
        if (sounds[i][0] != 0)
            gesture.setAudioCache(makeSharedAudioClip(AudioClip(
                std::vector<std::vector<float>>(
                    1, std::vector<float>(static_cast<std::size_t>(24000 * (1 + i % 5)), 0.0f)),
                48000.0)));
        // Every third gesture (2, 5, 8 and 11) keeps its trajectory as it was made. The others
        // differ in node count, size and turn: gesture 7 gets six nodes, radius 0.75 and a turn of
        // 2.1.
        if (i % 3 != 2)
            gesture.getTrajectoryValue().set(loop(3 + i % 4, 0.4f + 0.05f * static_cast<float>(i),
                                                  0.3f * static_cast<float>(i)));
        if (i == 3 || i == 7)
            gesture.getColorValue().set(i == 3 ? "ffe0a030" : "ff30c060");
        // Four states over twelve gestures: 0, 4 and 8 are idle, 1, 5 and 9 queued, and so on.
        renderStates.set(&gesture, states[i % 4]);
    }
    renderStates.setFault(&room.getGesture(0), "The render of gesture \"Bee swarm\" failed.");
    // Counted from 0, so this is "Passing car", which is idle and has no sound.
    room.getSelectedGestureIndexValue().set(std::size_t{4});

    // Room, states and flag are declared before the view and so outlive it.
    MainComponent view(room, renderStates, roomInUse, nullptr);
    view.setLookAndFeel(&laf);
    view.setBounds(0, 0, 948, 571);
    // The qualified name calls juce::Component's own setVisible, past anything MainComponent
    // declares under that name.
    view.juce::Component::setVisible(true);
    // Leaves a margin of 6 on each side: 948 + 12 by 571 + 12 is the 960 x 583 given to write().
    paintAt(g, view, 6, 6);
    view.setLookAndFeel(nullptr);
}

// Single cards: dragged over, without a sound, with a long name shared by
// three gestures, rendering (the spinner), and, at the width of a scrolled
// list, a long shared name that is ready, one selected and queued, and one
// whose sound is loading (its progress, the spinner over the thumbnail).
void gestureCards(juce::Graphics& g, QelLookAndFeel& laf) {
    juce::Component owner;
    owner.setLookAndFeel(&laf);
    // Seven cards at a pitch of 66 from 10 on: the last ends at 10 + 6 * 66 + 60 = 466, which
    // leaves 12 below it.
    owner.setBounds(0, 0, 300, 478);
    const char* sound = "a rather long soundfile name.wav";
    for (int i = 0; i < 7; ++i) {
        // A new card in each turn, so that nothing set for one look shows up in the next.
        GestureRowComponent card;
        owner.addAndMakeVisible(card);
        // The last three are 8 narrower, the width left in a list that scrolls.
        card.setBounds(0, 0, i < 4 ? 276 : 268, 60);
        // A fifth of the colour circle per card, so the sixth card is back at the first one's hue.
        card.setStripeColour(juce::Colour(0xff3fb0d8).withRotatedHue(0.2f * static_cast<float>(i)));
        card.setKey(48 + 5 * i);
        card.setTrajectory(loop(4, 0.7f, 0.5f * static_cast<float>(i)));
        if (i == 0) {
            card.setName("Dragged over");
            card.setSoundfile("bee.wav", 1.5f, 1, 2);
            // The drag enters and does not leave, so the card is painted as it looks with a file
            // held over it.
            card.fileDragEnter(juce::StringArray("/tmp/x.wav"), 10, 10);
        } else if (i == 1) {
            card.setName("No sound yet");
        } else if (i == 2) {
            card.setName("Shared sound");
            card.setSoundfile(sound, 12.25f, 3, 1);
        } else if (i == 3) {
            card.setName("Rendering");
            card.setSoundfile("gong.aiff", 4.0f, 1, 1);
            card.setRenderBadge({}, juce::Colour(style::accentBright), true);
            card.setSelected(true);
        } else if (i == 4) {
            card.setName("Wide Wandering Waves");
            card.setSoundfile(sound, 12.25f, 2, 2);
            card.setRenderBadge("READY", juce::Colour(style::accent), false);
        } else if (i == 5) {
            card.setName("Queued and selected");
            card.setSoundfile("gong.aiff", 4.0f, 12, 1);
            card.setRenderBadge("Qd", juce::Colour(style::textSecondary), false);
            card.setSelected(true);
        } else {
            card.setName("Wide Wandering Waves");
            card.setSoundfile(sound, 12.25f, 1, 2);
            card.setRenderBadge("LOADING 100%", juce::Colour(style::accentBright), true);
        }
        // Painted before the card is taken out of its owner, while it still inherits the look.
        paintAt(g, card, 12, 10 + 66 * i);
        owner.removeChildComponent(&card);
    }
    owner.setLookAndFeel(nullptr);
}

// Three seconds of a stereo bell-like tone struck twice, at 48 kHz.
bool writeSound(const juce::File& file) {
    constexpr int kRate = 48000;
    constexpr int kFrames = 3 * kRate;
    juce::AudioBuffer<float> buffer(2, kFrames);
    for (int i = 0; i < kFrames; ++i) {
        // Time starts again after 72000 frames, so the tone is struck at 0 and at 1.5 seconds.
        const double t = static_cast<double>(i % (kFrames / 2)) / kRate;
        // A 330 Hz tone that starts at a level of 0.7 and has died away to about 0.016 when the
        // second stroke comes.
        const double tone =
            std::sin(2.0 * juce::MathConstants<double>::pi * 330.0 * t) * std::exp(-2.5 * t) * 0.7;
        buffer.setSample(0, i, static_cast<float>(tone));
        // The right channel moves between 0.2 and 1 times the left, so the two channels differ
        // visibly.
        buffer.setSample(1, i, static_cast<float>(tone * (0.6 + 0.4 * std::cos(7.0 * t))));
    }
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    juce::WavAudioFormat wav;
    // The writer takes over the stream only when it is made. Until then the unique_ptr owns it, so
    // a failure here still closes the file, and after success it has to be released or it would be
    // deleted twice.
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), kRate, 2, 16, {}, 0));
    if (writer == nullptr)
        return false;
    (void)stream.release();
    // The writer ends with this function, which completes the header and closes the file before
    // the caller imports it.
    return writer->writeFromAudioSampleBuffer(buffer, 0, kFrames);
}

// A plug-in instance whose room (in a temporary data folder) holds one
// gesture, "Bell", with the sound above imported and rendered.
struct PreparedRoom {
    PreparedRoom() {
        (void)folder.createDirectory();
        ::setenv("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
        // Built after the folder exists and XDG_DATA_HOME points to it; made any earlier it would
        // start on the user's own data.
        processor = std::make_unique<PluginProcessor>();
        auto& room = processor->room;
        // `ready` gathers the outcome of each step. Once it is false the sound is neither written
        // nor imported, and main() fails the sheet.
        ready = tk::qel::core::storageFactory()
                    .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                                       std::make_unique<JsonSerializerAdapter>(), room)
                    ->create("Sheet Room");
        // Added whether or not the room could be created, because main() asks for gesture 0 in
        // either case.
        room.addGesture("Bell", 60);
        room.getSelectedGestureIndexValue().set(std::size_t{0});
        const auto source = folder.getChildFile("bell.wav");
        ready = ready && writeSound(source);
        // Importing needs a room on disk, so this comes after the creator has run.
        auto importer = tk::qel::core::storageFactory().createSoundfileImporter(
            std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
            std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
            std::make_unique<AudioFileConverterAdapter>(), room,
            processor->appState.getRoomInUseValue());
        ready = ready && importer->import(room.getGesture(0),
                                          source.getFullPathName().toStdString(), 48000.0f, 2);
        // Until the render is done: the inspector then shows the queue at rest.
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        // Running and waiting items are both asked for, since the queue may stand between two of
        // them. The loop serves messages in steps of 20 ms and gives up after 30 seconds; the
        // pictures are then painted as things stand, with `ready` unchanged.
        while (processor->renderQueue.getRunningItem() ||
               !processor->renderQueue.getWaitingItems().empty()) {
            if (juce::Time::getMillisecondCounter() > deadline)
                break;
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        }
    }

    ~PreparedRoom() {
        // The processor goes first, as it works in the folder deleted next.
        processor.reset();
        folder.deleteRecursively();
    }

    // Initialised before the constructor's body runs and kept as a full path, so later changes to
    // TMPDIR do not alter which folder is deleted.
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("qel-view-sheet", "");
    std::unique_ptr<PluginProcessor> processor;
    bool ready = false;
};

// The editor player seen at a fixed moment of playback: playing, 40 % in.
class StillPlayer final : public core::ISamplePlayer,
                          public core::IEqualizer,
                          public core::IGain,
                          public core::ISend {
public:
    // The flag is fixed for the object's life, so each repaint sees the same moment. One object
    // stands in for the player, equalizer, gain and send at once.
    explicit StillPlayer(bool playing)
        : playing_(playing) {}
    // Clips are ignored and no pointer to them is kept; the controls below do nothing either, so
    // using the column cannot change the picture.
    void loadSample(const core::AudioClip*) override {}
    void loadSendSample(const core::AudioClip*) override {}
    void play() override {}
    void play(std::size_t) override {}
    void toggle() override {}
    void stop() override {}
    void stop(std::size_t) override {}
    bool isPlaying() const override { return playing_; }
    // A stopped player reports the start, so the mono shots show position 0 and the stereo shots
    // 0.4.
    float getNormalizedPosition() const override { return playing_ ? 0.4f : 0.0f; }
    void setLowGain(float) override {}
    void setMidGain(float) override {}
    void setHighGain(float) override {}
    void setGain(float) override {}
    void setSend(float) override {}

private:
    bool playing_;
};

// The clip handed over is simply let go: the parameter drops its share on return. No audio thread
// runs on the still player, so no clip has to be kept alive for one.
class NoRetirement final : public core::IClipRetirement {
public:
    void retire(std::shared_ptr<const core::AudioClip>) override {}
};

// Clocks that tick only when the sheet says so, once before painting.
class ManualClock final : public core::IClock {
public:
    // Each clock enters itself in the caller's list, which is how writeColumns can tick clocks
    // that the column owns. The list is held by reference and must outlive every clock.
    explicit ManualClock(std::vector<ManualClock*>& all)
        : all_(all) {
        all_.push_back(this);
    }
    // Takes itself out again, so the list holds living clocks alone. The search finds it because
    // the constructor put it there and nothing else in this file removes entries.
    ~ManualClock() override { all_.erase(std::find(all_.begin(), all_.end(), this)); }
    void addListener(Listener* listener) override { listeners_.push_back(listener); }
    void removeListener(Listener* listener) override {
        // A listener that is not in the list is no error: nothing is then erased.
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                         listeners_.end());
    }
    void wake() override {}
    void tick() {
        // Goes over a copy, since a listener may add or remove listeners while it is being told; a
        // change to the list itself would break the loop.
        for (auto* listener : std::vector<Listener*>(listeners_))
            listener->tick();
    }

private:
    std::vector<ManualClock*>& all_;
    std::vector<Listener*> listeners_;
};

// A sound with a swelling, decaying envelope, so that the waveform shows.
std::shared_ptr<const core::AudioClip> sound(int channels, double seconds) {
    // 3.5 seconds give 168000 frames.
    const auto frames = static_cast<std::size_t>(seconds * 48000.0);
    std::vector<std::vector<float>> data(static_cast<std::size_t>(channels),
                                         std::vector<float>(frames));
    for (std::size_t c = 0; c < data.size(); ++c)
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / 48000.0;
            // The first factor rises from 0 to 1 in the middle and falls back to about 0 at the
            // end; the second makes it swell between 0.2 and 1.
            const double envelope =
                std::sin(3.14159 * t / seconds) * (0.6 + 0.4 * std::sin(t * 9.0));
            // The second channel has a higher pitch and is quieter (0.6 against 0.9), so a stereo
            // waveform shows two different halves.
            data[c][i] = static_cast<float>(envelope * std::sin(t * (600.0 + 200.0 * c)) *
                                            (c == 0 ? 0.9 : 0.6));
        }
    return core::makeSharedAudioClip(core::AudioClip(std::move(data), 48000.0));
}

core::TrajectoryNode node(float x, float y, float z, float inX, float inZ, float outX, float outZ) {
    // Only the node itself has a height; both handles lie at height 0 whatever y is.
    return {{x, y, z}, {inX, 0.0f, inZ}, {outX, 0.0f, outZ}, true, true};
}

bool writeColumns(const juce::String& prefix, QelLookAndFeel& laf) {
    core::Room room(std::make_unique<JsonSerializerAdapter>());
    room.getWidthValue().set(8.0f);
    room.getHeightValue().set(3.0f);
    room.getDepthValue().set(6.0f);
    room.addSample({"voice.wav", 48000.0f, "voice.wav", 1});
    room.addSample({"pad.wav", 48000.0f, "pad.wav", 2});
    room.addGesture("Voice fly-by", 60);
    room.addGesture("Wide pad", 62);
    // An open path, unlike the ones from loop(): its last node is not its first.
    const std::vector<core::TrajectoryNode> path{
        node(-0.7f, 0.0f, -0.6f, -0.7f, -0.6f, -0.3f, -0.9f),
        node(0.2f, 0.5f, -0.5f, -0.1f, -0.8f, 0.5f, -0.2f),
        node(0.6f, -0.3f, 0.3f, 0.7f, 0.0f, 0.5f, 0.6f),
        node(-0.4f, 0.2f, 0.6f, 0.0f, 0.8f, -0.8f, 0.4f)};
    // `gesture` counts in the order of the addGesture calls above, and sound file and channels
    // must fit the samples added there. The mono shot has no width tab, as there is no width to
    // edit for one channel.
    const struct {
        const char* name;
        std::size_t gesture;
        const char* soundfile;
        int channels;
        bool playing;
        std::vector<core::SubEditorTab> tabs;
    } shots[] = {
        {"mono",
         0,
         "voice.wav",
         1,
         false,
         {core::SubEditorTab::Elevation, core::SubEditorTab::Motion}},
        {"stereo",
         1,
         "pad.wav",
         2,
         true,
         {core::SubEditorTab::Elevation, core::SubEditorTab::Motion,
          core::SubEditorTab::StereoWidth}},
    };
    // Indexed by the number of the tab below, so the order must follow that of core::SubEditorTab;
    // a tab added there needs its name here and in pictureNames().
    const char* tabNames[] = {"elevation", "motion", "width"};
    bool ok = true;
    for (const auto& shot : shots) {
        // Filled once for each shot and shared by its tabs, so the pictures of one gesture differ
        // in the tab alone.
        auto& gesture = room.getGesture(shot.gesture);
        gesture.getSoundfileValue().set(shot.soundfile);
        gesture.setAudioCache(sound(shot.channels, 3.5));
        gesture.getTrajectoryValue().set(path);
        // The second value rests at 0.6 while the first goes from 0.35 to 0.7, which puts a flat
        // stretch into the curve.
        gesture.getMotionValue().set({{0.0f, 0.0f}, {0.35f, 0.6f}, {0.7f, 0.6f}, {1.0f, 1.0f}});
        // Goes from 120 to -60, so the curve crosses zero and both signs are seen.
        gesture.getStereoWidthValue().set({{0.0f, 20.0f}, {0.5f, 120.0f}, {1.0f, -60.0f}});
        for (const auto tab : shot.tabs) {
            // Player, retirement, states, tab and clock list are declared before the column
            // because it is given references to them; they are destroyed after it, in reverse
            // order.
            StillPlayer player(shot.playing);
            NoRetirement retirement;
            core::GestureRenderStates renderStates;
            core::Value<core::SubEditorTab> tabValue(tab);
            std::vector<ManualClock*> clocks;
            // The column asks this function for its clocks and owns them; through `clocks` the
            // sheet keeps a way to reach them.
            EditorComponent column(gesture, room, editorPlayerOf(player), retirement, renderStates,
                                   tabValue,
                                   [&clocks] { return std::make_unique<ManualClock>(clocks); });
            column.setLookAndFeel(&laf);
            column.setSize(371, 571);
            // One tick after the size is set lets the column take over the player's state. No
            // timer does so here.
            for (auto* clock : clocks)
                clock->tick();
            // The top view's levels are mapped along the path in the background.
            const auto mappedBy = juce::Time::getMillisecondCounter() + 30000;
            // The loop has to run for the finished levels to be handed over. After 30 seconds the
            // column is painted without them, so a picture is still made.
            while (!column.getTopView().hasWaveformLevels() &&
                   juce::Time::getMillisecondCounter() < mappedBy)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
            const auto file =
                prefix + "column-" + shot.name + "-" + tabNames[static_cast<int>(tab)] + ".png";
            // 371 + 12 by 571 + 12, a margin of 6 all round.
            ok &= write(file, 383, 583, [&](juce::Graphics& g) { paintAt(g, column, 6, 6); });
            column.setLookAndFeel(nullptr);
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before JUCE is started and before any folder is made, so a refusal leaves nothing to
    // clear up.
    if (const auto status = tk::tools::checkOutput(
            argc, argv, "<output prefix>",
            "Paints the views, the editor window and the room editor, with no display, into "
            "PNG files whose names start with the prefix.",
            tk::tools::OutputKind::Prefix, pictureNames()))
        return *status;
    // Sets up the message loop that the waits in this program run, and must outlive every
    // component; hence its place before them all.
    juce::ScopedJuceInitialiser_GUI gui;
    const auto prefix = juce::String::fromUTF8(argv[1]);
    QelLookAndFeel laf;
    // Gathered with &=, which still runs its right side when ok is false, so one failed picture
    // does not keep the later ones from being made.
    bool ok = true;

    ok &= write(prefix + "lookandfeel.png", 460, 200,
                [&](juce::Graphics& g) { lookAndFeel(g, laf); });

    ok &= write(prefix + "header.png", 480, 50, [&](juce::Graphics& g) {
        juce::Component root;
        OverlayHeaderComponent header(std::make_unique<TooltipSourceAdapter>(root), "Room editor",
                                      "Close.");
        header.setLookAndFeel(&laf);
        header.setSize(460, 30);
        // Set by hand, as no mouse rests on a control whose tooltip would appear here.
        header.statusLabel().setText("Room width in metres.", juce::dontSendNotification);
        paintAt(g, header, 10, 10);
        header.setLookAndFeel(nullptr);
    });

    ok &= write(prefix + "confirmation.png", 640, 360, [&](juce::Graphics& g) {
        juce::Component owner;
        owner.setLookAndFeel(&laf);
        owner.setBounds(0, 0, 640, 360);
        ConfirmationComponent panel;
        owner.addChildComponent(panel);
        panel.setBounds(owner.getLocalBounds());
        // Asked after the bounds are set, so it is laid out at full size. The empty function is
        // enough, because nobody answers the question.
        panel.ask("Unsaved room", "The room has changes that are not saved. Discard them?",
                  "Discard", "Keep", [] {});
        g.setColour(juce::Colour(style::accent));
        g.fillRect(40, 40, 200, 120); // something beneath, to show the dimming
        paintAt(g, panel, 0, 0);
        owner.removeAllChildren();
        owner.setLookAndFeel(nullptr);
    });

    ok &= write(prefix + "keystrip.png", 960, 60, [&](juce::Graphics& g) {
        KeyRangeStripComponent strip;
        strip.setLookAndFeel(&laf);
        strip.setSize(948, 17);
        // Key 100 lies outside the window on purpose of the sheet's data: the window runs from 36
        // to 83, 48 keys, which is C2 to B5 when 60 is C4, as the readout says.
        strip.slotMap().ticks = {36, 40, 43, 60, 64, 100};
        strip.slotMap().window = {36, 83};
        strip.readout().setText("C2-B5 - 128 slots", juce::dontSendNotification);
        paintAt(g, strip, 6, 6);
        juce::Graphics::ScopedSaveState state(g);
        // setOrigin counts from the current origin, so the second call moves 30 to the right of
        // the first and the buttons stand at 6 and 36. The same button is painted once as hovered
        // and once as pressed.
        g.setOrigin(6, 30);
        strip.nextButton().paintButton(g, true, false);
        g.setOrigin(30, 0);
        strip.nextButton().paintButton(g, false, true);
        strip.setLookAndFeel(nullptr);
    });

    ok &= write(prefix + "roomdrawing.png", 240, 200, [&](juce::Graphics& g) {
        const juce::Rectangle<float> frame(20.0f, 20.0f, 200.0f, 160.0f);
        g.setColour(juce::Colour(style::insetWell));
        g.fillRect(frame);
        drawLeftDimensionLabel(g, frame, 12.0f);
        juce::Path head;
        // An ellipse with its centre at (120, 100), the point the ears are given. The ears are
        // drawn first, so the head covers their inner parts.
        head.addEllipse(112.0f, 90.0f, 16.0f, 20.0f);
        drawEars(g, {120.0f, 100.0f});
        fillAndOutline(g, head);
        g.setColour(juce::Colour(style::curve));
        // The dot's centre is 155 + 5, 55 + 5, the point the label gets, with the dot's radius of
        // 5 as distance. The second dot is centred on (80, 140) in the same way.
        g.fillEllipse(155.0f, 55.0f, 10.0f, 10.0f);
        drawNodeLabel(g, {160.0f, 60.0f}, 5.0f, 3);
        g.setColour(juce::Colour(style::curve));
        g.fillEllipse(75.5f, 135.5f, 9.0f, 9.0f);
        // Five digits, to see how the label copes with a long number.
        drawNodeLabel(g, {80.0f, 140.0f}, 4.5f, 12345);
    });

    ok &= write(prefix + "editview.png", 960, 583, [&](juce::Graphics& g) { editView(g, laf); });
    ok &= write(prefix + "gesturecards.png", 300, 478,
                [&](juce::Graphics& g) { gestureCards(g, laf); });
    // Made after the simple sheets, since from here on XDG_DATA_HOME points to its folder. It is
    // declared before the trim view, so the processor outlives the components built on it.
    PreparedRoom prepared;
    ok &= prepared.ready;
    auto& processor = *prepared.processor;
    // Lives outside both painters because the inspector is given this view and its source samples,
    // and the trim picture then paints the same object.
    TrimComponent trim(processor.room, processor.mixer.getEngine().getPreviewPlayer(),
                       processor.mixer.getClipRetirement(), processor.appState.getRoomInUseValue());
    trim.setLookAndFeel(&laf);

    ok &= write(prefix + "inspector.png", 297, 591, [&](juce::Graphics& g) {
        auto& gesture = processor.room.getGesture(0);
        gesture.getMixer().getGainValue().set(-6.0f);
        gesture.getMixer().getHighValue().set(4.0f);
        InspectorComponent inspector(
            gesture, processor.room, processor.room.getUuidValue(), trim, trim.sourceSamples(),
            processor.renderQueue.getBlockProgressValue(), processor.renderQueue,
            processor.mixer.getEngine().getOutputLevel());
        inspector.setLookAndFeel(&laf);
        inspector.setBounds(0, 0, 277, 571); // the edit view's column at 960 x 700
        // The source waveform is read in the background.
        const auto readBy = juce::Time::getMillisecondCounter() + 30000;
        // Runs the loop until the waveform has data or 30 seconds have passed; without it the
        // picture would show an empty waveform.
        while (inspector.source().waveform().getWaveformData().empty() &&
               juce::Time::getMillisecondCounter() < readBy)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        // These figures are put in after the waiting. No message runs between here and the
        // painting, so no update from the resting queue or the silent output can replace them.
        inspector.master().leftMeter().setLevel(0.72f);
        inspector.master().rightMeter().setLevel(0.55f);
        inspector.render().percentLabel().setText("64%", juce::dontSendNotification);
        inspector.render().progressBar().setProgress(0.64f);
        inspector.render().currentItemLabel().setText("C4 Bell", juce::dontSendNotification);
        inspector.render().queueLabel().setText("2 waiting: D4, E4", juce::dontSendNotification);
        paintAt(g, inspector, 10, 10);
        inspector.setLookAndFeel(nullptr);
    });

    ok &= write(prefix + "trim.png", 960, 700, [&](juce::Graphics& g) {
        trim.setBounds(0, 0, 960, 700);
        trim.setVisible(true);
        // A selection with fades, drawn as a user would have.
        auto& waveform = trim.waveform();
        // The callback tells the trim view what a drag would have told it, and the setter moves
        // the drawing in the waveform. Both get the same range, so the view and its waveform
        // agree; the fades below are done likewise.
        waveform.onSelectionChanged(0.2f, 0.7f);
        waveform.setSelection(0.2f, 0.7f);
        waveform.onFadeChanged(0.15f, 0.3f);
        waveform.setFade(0.15f, 0.3f);
        trim.header().statusLabel().setText("Drag to pick the part to keep; drag its edges, "
                                            "fades or middle.",
                                            juce::dontSendNotification);
        g.setColour(juce::Colour(style::panelFill));
        // Must be filled before the view is painted, or it would lie on top of it.
        g.fillRect(6, 6, 948, 40); // something of the editor beneath, to show the dimming
        paintAt(g, trim, 0, 0);
    });
    trim.setLookAndFeel(nullptr);

    // Last: it points the data and temporary folders at a store of its own.
    ok &= writeColumns(prefix, laf);
    // Each of the remaining steps builds what it shows for itself, so none of them needs the
    // prepared room, which stays until main() returns.
    ok &= editorWindows(prefix);
    ok &= writeObserveScenes(prefix);
    ok &= tk::qel::tools::writeRoomEditorSheet(prefix);

    // Each image that could not be written was told with its reason.
    return ok ? 0 : 1;
}
