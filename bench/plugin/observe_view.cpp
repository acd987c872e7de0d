// The observe scene with 128 sounding stereo gestures at 960 × 571, as the
// editor shows it: frames per second when every frame brings a new gesture
// list, the render thread's time per frame (it holds the message-manager
// lock throughout, so the message thread waits that long), the message
// thread's own work per tick (handing the list to the scene), and the
// message thread's CPU while the editor stands open on the observe view with
// nothing playing. Needs a display with OpenGL: run under Xvfb (Mesa's
// llvmpipe) with tests/support/xvfb/run-under-xvfb.sh.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "IdleMessageThread.h"
#include "RunWithJuceGui.h"
#include "core/factory/Factory.h"
#include "core/model/app/ViewMode.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/observe/OpenGLComponent.h"
#include "plugin/ui/observe/TrajectoryVisualizerAdapter.h"
#include "support/plugin/TestFolders.h"

namespace {

using namespace tk::qel;

constexpr int kGestures = 128;
constexpr int kPathPoints = 256;
constexpr int kWidth = 960;
constexpr int kHeight = 571;

PluginProcessor* processor = nullptr;

// 128 stereo gestures on circles of their own, spread channels, moved along
// their paths by `phase`.
std::vector<core::VisualizedGesture> soundingGestures(float phase) {
    std::vector<core::VisualizedGesture> list;
    list.reserve(kGestures);
    for (int g = 0; g < kGestures; ++g) {
        core::VisualizedGesture gesture;
        gesture.name = "Gesture " + std::to_string(g);
        gesture.colour = g % 2 == 0 ? "FFE8724A" : "FF4AC8E8";
        const float radius = 1.0f + 0.035f * static_cast<float>(g);
        const float height = -1.5f + 3.0f * static_cast<float>(g) / kGestures;
        for (int i = 0; i < kPathPoints; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kPathPoints;
            gesture.path.push_back({radius * std::cos(angle), height, radius * std::sin(angle)});
        }
        const float at = phase + 0.05f * static_cast<float>(g);
        gesture.position = {radius * std::cos(at), height, radius * std::sin(at)};
        gesture.level = 0.5f + 0.5f * std::sin(at);
        gesture.stereo =
            core::VisualizedStereo{{gesture.position.x - 0.3f, height, gesture.position.z},
                                   {gesture.position.x + 0.3f, height, gesture.position.z},
                                   gesture.level,
                                   0.6f};
        list.push_back(std::move(gesture));
    }
    return list;
}

// The scene with a count of its frames and of the time they took.
class TimedScene final : public OpenGLComponent {
public:
    using OpenGLComponent::OpenGLComponent;

    void renderOpenGL() override {
        const auto began = std::chrono::steady_clock::now();
        OpenGLComponent::renderOpenGL();
        nanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now() - began)
                           .count();
        ++frames;
    }

    std::atomic<long> frames{0};
    std::atomic<long long> nanoseconds{0};
};

struct SceneWindow {
    SceneWindow() {
        holder.setBounds(0, 0, kWidth, kHeight);
        scene.setBounds(holder.getLocalBounds());
        holder.addAndMakeVisible(scene);
        holder.addToDesktop(0);
        holder.setTopLeftPosition(10, 10);
        holder.setVisible(true);
    }
    ~SceneWindow() {
        // The context closes before the counting part of the scene goes.
        scene.setVisible(false);
        holder.removeFromDesktop();
    }
    juce::Component holder;
    core::Factory factory;
    TimedScene scene{factory};
    TrajectoryVisualizerAdapter adapter{scene};
};

void waitForFrames(TimedScene& scene, long count) {
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while (scene.frames.load() < count && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

// A new list as soon as the last one was drawn, for three seconds.
void BM_ObserveSceneFramesWith128StereoGestures(benchmark::State& state) {
    SceneWindow window;
    const std::vector<std::vector<core::VisualizedGesture>> lists{
        soundingGestures(0.0f), soundingGestures(0.5f), soundingGestures(1.0f)};
    window.adapter.setGestures(lists[0]);
    waitForFrames(window.scene, 2);
    double fps = 0.0;
    double renderMs = 0.0;
    for (auto _ : state) {
        const long frames = window.scene.frames.load();
        const long long nanoseconds = window.scene.nanoseconds.load();
        const double began = juce::Time::getMillisecondCounterHiRes();
        long pushedAt = -1;
        std::size_t next = 0;
        while (juce::Time::getMillisecondCounterHiRes() - began < 3000.0) {
            const long now = window.scene.frames.load();
            if (now != pushedAt) {
                window.adapter.setGestures(lists[next]);
                next = (next + 1) % lists.size();
                pushedAt = now;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        }
        const double seconds = (juce::Time::getMillisecondCounterHiRes() - began) / 1000.0;
        const long drawn = window.scene.frames.load() - frames;
        fps = static_cast<double>(drawn) / seconds;
        renderMs = drawn > 0
                       ? 1e-6 * static_cast<double>(window.scene.nanoseconds.load() - nanoseconds) /
                             static_cast<double>(drawn)
                       : 0.0;
    }
    state.counters["frames_per_second"] = fps;
    state.counters["render_ms_per_frame_message_manager_locked"] = renderMs;
}
BENCHMARK(BM_ObserveSceneFramesWith128StereoGestures)->Unit(benchmark::kMillisecond)->Iterations(1);

// The message thread's part of a tick beside the presenter's own: the copy
// of the list into the scene and the frame request.
void BM_ObserveSceneTakesAListOf128StereoGestures(benchmark::State& state) {
    SceneWindow window;
    const auto list = soundingGestures(0.0f);
    waitForFrames(window.scene, 1);
    for (auto _ : state)
        window.adapter.setGestures(list);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObserveSceneTakesAListOf128StereoGestures)->Unit(benchmark::kMicrosecond);

// Two seconds of the message loop with the editor open on the observe view
// over 128 silent gestures: the share of one core the message thread used.
void BM_IdleMessageThreadWithObserveViewOpen(benchmark::State& state) {
    auto editor = std::make_unique<PluginEditor>(*processor);
    editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor->setVisible(true);
    processor->appState.getViewModeValue().set(core::ViewMode::Observe);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
    double share = 0.0;
    for (auto _ : state)
        share = tk::qel::bench::idleMessageThreadShare(2.0);
    state.counters["cpu_percent_of_core"] = 100.0 * share;
    processor->appState.getViewModeValue().set(core::ViewMode::Edit);
    editor.reset();
}
BENCHMARK(BM_IdleMessageThreadWithObserveViewOpen)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        std::fprintf(stderr, "the observe scene needs a display: run under Xvfb\n");
        return 1;
    }
    // A room store and temporary folder of its own, removed afterwards.
    const tk::qel::test::TestFolders folders;
    std::unique_ptr<PluginProcessor> instance;
    return runBenchmarksWithJuceGui(
        argc, argv,
        [&] {
            instance = std::make_unique<PluginProcessor>();
            processor = instance.get();
            // The first opening creates the room; the gestures go into it.
            std::make_unique<PluginEditor>(*instance).reset();
            for (int key = 0; key < kGestures; ++key)
                instance->room.addGesture("Gesture " + std::to_string(key), key);
        },
        [&] {
            processor = nullptr;
            instance.reset();
        });
}
