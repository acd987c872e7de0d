/*
 * Shows a made-up room with four sounding gestures in a real window and photographs that part of
 * the screen three times. The adapters fill the scene, synthetic mouse events move its camera, and
 * the message loop runs before each grab so that the screen has caught up. One scene takes all the
 * moves and nothing sets it back between them, so the order of the pictures matters. A grab that
 * fails is remembered while the others are still tried; having no display counts as success.
 */
#include "ObserveScenes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/factory/Factory.h"
#include "core/scene/VisualizedGesture.h"
#include "plugin/ui/observe/OpenGLComponent.h"
#include "plugin/ui/observe/RoomVisualAdapter.h"
#include "plugin/ui/observe/TrajectoryVisualizerAdapter.h"
#include "tools/tool_arguments/OutputFile.h"
#include "tools/tool_arguments/OutputPlace.h"

using namespace tk::qel;

namespace {

// Window, scene, crop rectangle and wheel position all use this size, so the grabbed rectangle
// covers just the scene.
constexpr int kWidth = 948;
constexpr int kHeight = 571;

// A closed circle of `radius` metres at height `y`, and the source a
// quarter of the way round it.
core::VisualizedGesture circling(const char* name, const char* colour, float radius, float y,
                                 float level) {
    core::VisualizedGesture gesture;
    gesture.name = name;
    gesture.colour = colour;
    gesture.level = level;
    // 49 points, the last at a full turn, so it falls on the first and closes the path. The height
    // swings three times by 0.3 on the way round.
    for (int i = 0; i <= 48; ++i) {
        const float angle = juce::MathConstants<float>::twoPi * static_cast<float>(i) / 48.0f;
        gesture.path.push_back({radius * std::cos(angle), y + 0.3f * std::sin(3.0f * angle),
                                radius * std::sin(angle)});
    }
    // Point 12 of 48 is a quarter turn: for the violin (radius 2.5, height 0.8) about x 0, y 0.5,
    // z 2.5.
    gesture.position = gesture.path[12];
    return gesture;
}

std::vector<core::VisualizedGesture> soundingGestures() {
    std::vector<core::VisualizedGesture> list{
        circling("Violin", "FFE8724A", 2.5f, 0.8f, 0.9f),
        circling("Rain Loop", "FF4AC8E8", 3.5f, -0.6f, 0.5f),
        circling("Gong", "FFE8D44A", 1.6f, 1.6f, 0.25f),
    };
    // A stereo sound spread across the room's front.
    core::VisualizedGesture bee;
    bee.name = "Bee";
    bee.colour = "FF9AE84A";
    bee.level = 0.7f;
    bee.path = {{-3.0f, 0.2f, -3.0f}, {0.0f, 0.6f, -3.5f}, {3.0f, 0.2f, -3.0f}};
    bee.position = {0.0f, 0.6f, -3.5f};
    bee.stereo = core::VisualizedStereo{{-0.8f, 0.6f, -3.4f}, {0.8f, 0.6f, -3.4f}, 0.8f, 0.5f};
    list.push_back(bee);
    return list;
}

// Both positions are in the target's own coordinates. JUCE measures a drag from `down`, so it must
// stay the press position for every event of one gesture.
juce::MouseEvent eventAt(juce::Component& target, juce::Point<float> at, juce::Point<float> down,
                         juce::ModifierKeys mods, bool dragged) {
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                            &target, &target, now, down, now, 1, dragged);
}

// A left-button drag of the camera, as the user's hand would give it.
void drag(juce::Component& target, juce::Point<float> from, juce::Point<float> to) {
    // The handlers are called directly, so the real pointer plays no part. Press, move and release
    // come in the order a component expects, with the whole way covered in a single move.
    const juce::ModifierKeys held(juce::ModifierKeys::leftButtonModifier);
    target.mouseDown(eventAt(target, from, from, held, false));
    target.mouseDrag(eventAt(target, to, from, held, true));
    target.mouseUp(eventAt(target, to, from, {}, true));
}

void wheel(juce::Component& target, float deltaY) {
    // The braces zero the other fields, leaving a purely vertical turn.
    juce::MouseWheelDetails details{};
    details.deltaY = deltaY;
    const juce::Point<float> centre(kWidth / 2.0f, kHeight / 2.0f);
    target.mouseWheelMove(eventAt(target, centre, centre, {}, false), details);
}

// The scene's rectangle of the screen, through ImageMagick, which hands the
// PNG over on its standard output: no file but the target is ever made, and
// its bytes replace the target whole (see OutputFile), so that a grab that
// fails leaves an earlier picture as it was.
bool grab(juce::Component& scene, const juce::String& path) {
    // The crop is in screen coordinates: a scene at 10, 10 gives "948x571+10+10". "+repage" then
    // drops the offset that cropping would leave in the picture.
    const auto origin = scene.getScreenPosition();
    const juce::File out = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    const std::string target = out.getFullPathName().toStdString();
    juce::ChildProcess import;
    const juce::StringArray command{"import",
                                    "-window",
                                    "root",
                                    "-crop",
                                    juce::String(kWidth) + "x" + juce::String(kHeight) + "+" +
                                        juce::String(origin.x) + "+" + juce::String(origin.y),
                                    "+repage",
                                    "png:-"};
    // Only standard output is asked for, so import's messages cannot mix with the PNG bytes.
    if (!import.start(command, juce::ChildProcess::wantStdOut)) {
        tk::tools::refuseOutput("qel_view_sheet", target, "ImageMagick's import did not start");
        return false;
    }
    juce::MemoryOutputStream picture;
    char piece[1 << 15];
    // The pipe is emptied before the wait below: a child blocked on a full pipe would not end, and
    // that wait has no time limit.
    for (int read = 0; (read = import.readProcessOutput(piece, sizeof piece)) > 0;)
        picture.write(piece, static_cast<std::size_t>(read));
    // No bytes at all also counts as a failure, so that an empty file does not replace an earlier
    // picture.
    if (!import.waitForProcessToFinish(-1) || import.getExitCode() != 0 ||
        picture.getDataSize() == 0) {
        tk::tools::refuseOutput("qel_view_sheet", target,
                                "ImageMagick's import failed (exit status " +
                                    std::to_string(import.getExitCode()) + ")");
        return false;
    }
    if (const std::string problem =
            tk::tools::writeOutputFile(target, picture.getData(), picture.getDataSize());
        !problem.empty()) {
        tk::tools::refuseOutput("qel_view_sheet", target, problem);
        return false;
    }
    return true;
}

} // namespace

bool writeObserveScenes(const juce::String& prefix) {
    const char* display = std::getenv("DISPLAY");
    // pictureNames() in main.cpp tests DISPLAY in the same way; the two must agree for the names
    // checked to be the ones written.
    if (display == nullptr || display[0] == '\0') {
        std::fprintf(stderr, "no display: the observe scenes are left out\n");
        return true;
    }
    const core::Factory factory;
    juce::Component window;
    // Declared after the window and the factory, so the scene is destroyed before both.
    OpenGLComponent scene(factory);
    window.setBounds(0, 0, kWidth, kHeight);
    scene.setBounds(window.getLocalBounds());
    window.addAndMakeVisible(scene);
    // The grab reads the screen itself, so the window has to be on the desktop; style flags of 0
    // ask for no title bar or border.
    window.addToDesktop(0);
    window.setTopLeftPosition(10, 10);
    window.setVisible(true);

    RoomVisualAdapter room(scene);
    room.setWidth(9.0f);
    room.setHeight(3.5f);
    room.setDepth(10.0f);
    TrajectoryVisualizerAdapter gestures(scene);
    gestures.setGestures(soundingGestures());

    // Gives painting and the last camera move 800 ms to reach the screen before it is read.
    const auto settle = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil(800); };
    bool ok = true;
    settle();
    ok &= grab(scene, prefix + "observe-default.png");

    // From the front left, higher up.
    drag(scene, {500.0f, 300.0f}, {200.0f, 340.0f});
    settle();
    ok &= grab(scene, prefix + "observe-front.png");

    // Nearly from above, nearer.
    drag(scene, {500.0f, 200.0f}, {560.0f, 300.0f});
    wheel(scene, 0.6f);
    settle();
    ok &= grab(scene, prefix + "observe-above.png");

    // Taken off the screen while the scene and its adapters are still whole.
    window.removeFromDesktop();
    return ok;
}
