// The observe scene drawn by OpenGL (Mesa's llvmpipe under Xvfb) and read
// back from the X server: the room's edges, the head and a sounding gesture's
// source where the camera's matrices put them; orbit and zoom move them as
// the camera says; hiding and showing rebuilds everything from the data.
// Also the editor switching views while gesture lists keep arriving.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/factory/Factory.h"
#include "core/model/app/ViewMode.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/observe/OpenGLComponent.h"
#include "plugin/ui/observe/RoomVisualAdapter.h"
#include "plugin/ui/observe/TrajectoryVisualizerAdapter.h"
#include "support/Patience.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/xvfb/ScreenGrab.h"

namespace tk::qel {
namespace {

using uicore::testing::SyntheticMouse;

constexpr int kWidth = 948;
constexpr int kHeight = 571;
constexpr std::uint32_t kBackground = 0xFF080B10;
// What the window shows where the scene is hidden.
constexpr std::uint32_t kHolderFill = 0xFFFF00FF;

bool waitForScene(const std::function<bool()>& condition) {
    return test::runMessagesUntil(condition, test::kScreenPatience);
}

int red(std::uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int green(std::uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int blue(std::uint32_t c) {
    return static_cast<int>(c & 0xFF);
}

// Where a point in metres lands in the scene's pixels (rows from the top),
// by the same matrices the scene takes from its camera.
juce::Point<int> project(const core::IOrbitCamera& camera, const core::TrajectoryPoint& p) {
    const core::Matrix4 projection =
        camera.getProjectionMatrix(static_cast<float>(kWidth) / static_cast<float>(kHeight));
    const core::Matrix4 view = camera.getViewMatrix();
    const auto multiply = [](const core::Matrix4& m, const std::array<float, 4>& v) {
        std::array<float, 4> out{};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                out[static_cast<std::size_t>(row)] +=
                    m[static_cast<std::size_t>(column * 4 + row)] *
                    v[static_cast<std::size_t>(column)];
        return out;
    };
    const auto clip = multiply(projection, multiply(view, {p.x, p.y, p.z, 1.0f}));
    const float x = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(kWidth);
    const float y = (1.0f - (clip[1] / clip[3] + 1.0f) * 0.5f) * static_cast<float>(kHeight);
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

bool anyNear(const test::ScreenPixels& pixels, juce::Point<int> at, int radius,
             const std::function<bool(std::uint32_t)>& test) {
    for (int y = at.y - radius; y <= at.y + radius; ++y)
        for (int x = at.x - radius; x <= at.x + radius; ++x)
            if (x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && test(pixels.at(x, y)))
                return true;
    return false;
}

bool isSourceRed(std::uint32_t c) {
    return red(c) >= 0xC0 && green(c) <= 0x70 && blue(c) <= 0x70;
}

// Caption rasterisations as the scene asks for them, and the cache's
// clearings; read by the test while the render thread writes.
struct CaptionLog {
    std::mutex mutex;
    std::vector<std::vector<std::size_t>> rasterised;
    int clears = 0;

    std::size_t size() {
        const std::scoped_lock lock(mutex);
        return rasterised.size();
    }
    int clearCount() {
        const std::scoped_lock lock(mutex);
        return clears;
    }
    std::vector<std::size_t> last() {
        const std::scoped_lock lock(mutex);
        return rasterised.empty() ? std::vector<std::size_t>{} : rasterised.back();
    }
};

class RecordingCaptionCache final : public core::ICaptionCache {
public:
    RecordingCaptionCache(std::unique_ptr<core::ICaptionCache> real, CaptionLog& log)
        : real_(std::move(real))
        , log_(log) {}

    std::vector<std::size_t> whichNeedRasterizing(const std::vector<core::VisualizedGesture>& g,
                                                  float scale) override {
        auto indices = real_->whichNeedRasterizing(g, scale);
        const std::scoped_lock lock(log_.mutex);
        log_.rasterised.push_back(indices);
        return indices;
    }
    void clear() override {
        real_->clear();
        const std::scoped_lock lock(log_.mutex);
        ++log_.clears;
    }

private:
    std::unique_ptr<core::ICaptionCache> real_;
    CaptionLog& log_;
};

class RecordingFactory final : public core::Factory {
public:
    explicit RecordingFactory(CaptionLog& log)
        : log_(log) {}
    std::unique_ptr<core::ICaptionCache> createCaptionCache() const override {
        return std::make_unique<RecordingCaptionCache>(core::Factory::createCaptionCache(), log_);
    }

private:
    CaptionLog& log_;
};

core::VisualizedGesture sounding(const std::string& name, const std::string& colour,
                                 core::TrajectoryPoint position) {
    core::VisualizedGesture gesture;
    gesture.name = name;
    gesture.colour = colour;
    gesture.position = position;
    gesture.level = 0.8f;
    gesture.path = {{position.x - 0.5f, position.y, position.z}, position};
    return gesture;
}

// The scene alone in a window on the display, over a magenta ground that
// shows wherever the scene is not drawn.
struct SceneWindow : juce::Component {
    explicit SceneWindow(const core::IFactory& factory)
        : scene(factory) {
        setBounds(0, 0, kWidth, kHeight);
        scene.setBounds(getLocalBounds());
        addAndMakeVisible(scene);
        setOpaque(true);
        addToDesktop(0);
        setTopLeftPosition(20, 20);
        setVisible(true);
    }
    ~SceneWindow() override { removeFromDesktop(); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(kHolderFill)); }

    test::ScreenPixels grab() const {
        const auto origin = scene.getScreenPosition();
        return test::grabScreen(origin.x, origin.y, kWidth, kHeight);
    }

    OpenGLComponent scene;
};

struct ObserveSceneOnScreen : ::testing::Test {
    const core::TrajectoryPoint sourceAt{1.2f, 0.6f, -1.0f};
    CaptionLog log;
    RecordingFactory factory{log};
    std::unique_ptr<core::IOrbitCamera> camera = factory.createOrbitCamera();
    SceneWindow window{factory};
    RoomVisualAdapter room{window.scene};
    TrajectoryVisualizerAdapter gestures{window.scene};

    void SetUp() override {
        room.setWidth(4.0f);
        room.setHeight(3.0f);
        room.setDepth(4.0f);
        gestures.setGestures({sounding("Violin", "FFFF3030", sourceAt)});
    }

    bool sourceShownWhereTheCameraPutsIt(test::ScreenPixels& pixels) {
        pixels = window.grab();
        return !pixels.empty() &&
               isSourceRed(pixels.at(project(*camera, sourceAt).x, project(*camera, sourceAt).y));
    }
};

TEST_F(ObserveSceneOnScreen, DrawsTheRoomTheHeadAndTheSourceWhereTheCameraProjectsThem) {
    test::ScreenPixels pixels;
    ASSERT_TRUE(waitForScene([&] { return sourceShownWhereTheCameraPutsIt(pixels); }));

    // A corner far from the small room shows the bare background.
    EXPECT_EQ(pixels.at(3, 3), kBackground);
    // The room's edges (midpoint of accent and the background, bluish).
    for (const core::TrajectoryPoint edge :
         {core::TrajectoryPoint{0.5f, -1.5f, 2.0f}, core::TrajectoryPoint{2.0f, -1.5f, 0.5f},
          core::TrajectoryPoint{-2.0f, 0.7f, -2.0f}})
        EXPECT_TRUE(anyNear(pixels, project(*camera, edge), 2,
                            [](std::uint32_t c) { return blue(c) >= 0x50 && red(c) < 0x60; }))
            << "edge at " << edge.x << ", " << edge.y << ", " << edge.z;
    // The head's wire in accentBright at the origin.
    EXPECT_TRUE(anyNear(pixels, project(*camera, {0, 0, 0}), 4,
                        [](std::uint32_t c) { return blue(c) >= 0xD0 && green(c) >= 0x90; }));
    // The gizmo in the bottom-right corner: its axes start at the square's
    // centre.
    EXPECT_TRUE(anyNear(pixels, {kWidth - 10 - 60, kHeight - 10 - 60}, 3,
                        [](std::uint32_t c) { return blue(c) >= 0xD0 && green(c) >= 0x90; }));
    // Every change was taken up by the frame.
    EXPECT_FALSE(window.scene.isRoomDirty());
    EXPECT_FALSE(window.scene.areGesturesDirty());
    // A size equal to the shown one changes nothing.
    room.setDepth(4.0f);
    EXPECT_FALSE(window.scene.isRoomDirty());
}

TEST_F(ObserveSceneOnScreen, OrbitAndZoomMoveTheSourceAsTheCameraSaysAndHidingKeepsThePicture) {
    test::ScreenPixels pixels;
    ASSERT_TRUE(waitForScene([&] { return sourceShownWhereTheCameraPutsIt(pixels); }));
    const juce::Point<int> before = project(*camera, sourceAt);

    SyntheticMouse mouse(window.scene);
    mouse.press(300, 300);
    mouse.drag(340, 310);
    mouse.drag(380, 330);
    mouse.release(380, 330);
    camera->orbitBy(40, 10);
    camera->orbitBy(40, 20);
    mouse.wheel(300, 300, 0.0f, 1.0f);
    camera->zoomBy(-0.35f);
    const juce::Point<int> after = project(*camera, sourceAt);
    ASSERT_GT(before.getDistanceFrom(after), 30.0f);
    ASSERT_TRUE(waitForScene([&] { return sourceShownWhereTheCameraPutsIt(pixels); }));
    EXPECT_FALSE(isSourceRed(pixels.at(before.x, before.y)));
    const test::ScreenPixels shown = pixels;

    // Hidden: the context closes and the window's own ground shows.
    window.scene.setVisible(false);
    ASSERT_TRUE(waitForScene([&] {
        pixels = window.grab();
        return !pixels.empty() && pixels.at(after.x, after.y) == kHolderFill;
    }));
    // Shown again: a new context, rebuilt from the data, with the camera
    // where it was.
    window.scene.setVisible(true);
    ASSERT_TRUE(waitForScene([&] { return sourceShownWhereTheCameraPutsIt(pixels); }));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels.argb.size(); ++i)
        differing += pixels.argb[i] != shown.argb[i] ? 1u : 0u;
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(log.clearCount(), 1);
}

TEST_F(ObserveSceneOnScreen, CaptionsAreRasterisedAgainOnlyForGesturesWhoseNameOrColourChanged) {
    std::vector<core::VisualizedGesture> list{sounding("Violin", "FFFF3030", sourceAt),
                                              sounding("Cello", "FF30FF30", {-1.0f, 0.2f, 1.0f}),
                                              sounding("Horn", "FF3030FF", {0.5f, -0.5f, 1.5f})};
    const auto update = [&](const std::vector<std::size_t>& expected) {
        const std::size_t frames = log.size();
        gestures.setGestures(list);
        EXPECT_TRUE(waitForScene([&] { return log.size() > frames; }));
        EXPECT_EQ(log.last(), expected);
    };
    update({0, 1, 2});
    list[0].position.x += 0.3f; // moving alone draws no text
    update({});
    list[1].name = "Viola";
    update({1});
    list[2].colour = "FFFFFF30";
    update({2});
    list.pop_back();
    update({});
}

// The editor's view switch while a feed pushes a fresh list of 32 moving
// gestures every 16 ms: each switch closes or makes the scene's context
// while the render thread may be drawing. Run under a sanitizer, this is
// where a race or a use after free would show.
TEST(ObserveSceneInEditor, SwitchingViewsWhileGesturesArriveKeepsTheSceneWhole) {
    const test::TestFolders folders;
    PluginProcessor processor;
    auto editor = std::make_unique<PluginEditor>(processor);
    editor->setTopLeftPosition(20, 20);
    editor->addToDesktop(0);
    editor->setVisible(true);

    struct Feed : juce::Timer {
        explicit Feed(OpenGLComponent& scene)
            : adapter(scene) {}
        void timerCallback() override {
            std::vector<core::VisualizedGesture> list;
            for (int i = 0; i < 32; ++i) {
                const float angle =
                    0.05f * static_cast<float>(ticks) + 0.2f * static_cast<float>(i);
                list.push_back(sounding("Gesture " + std::to_string(i), "FF7EC8FF",
                                        {2.0f * std::cos(angle), 0.3f, 2.0f * std::sin(angle)}));
            }
            adapter.setGestures(list);
            ++ticks;
        }
        TrajectoryVisualizerAdapter adapter;
        int ticks = 0;
    } feed(editor->observeView().scene());
    feed.startTimer(16);

    auto& viewMode = processor.appState.getViewModeValue();
    for (int round = 0; round < 25; ++round) {
        viewMode.set(core::ViewMode::Observe);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(60);
        ASSERT_TRUE(editor->observeView().isVisible());
        viewMode.set(core::ViewMode::Edit);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(25);
        ASSERT_FALSE(editor->observeView().isVisible());
    }
    viewMode.set(core::ViewMode::Observe);
    EXPECT_TRUE(waitForScene([&] { return feed.ticks > 50; })) << "the feed ran throughout";
    feed.stopTimer();
    // The scene still takes up the last list after all the switching.
    feed.timerCallback();
    ASSERT_TRUE(waitForScene([&] { return !editor->observeView().scene().areGesturesDirty(); }));
    editor.reset();
}

} // namespace
} // namespace tk::qel
