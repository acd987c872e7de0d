// The editor window over a room of 128 gestures (one per key; the first has a
// short stereo sound, the others none): construction up to the first
// complete paint, destruction, and the message thread's CPU while the window
// stands open and nothing plays, with the first gesture selected and each
// tab of its editor shown. With a DISPLAY the editor is put into a real
// window (run under Xvfb for the figures a user would see); without one it
// paints into an image.
#include "IdleMessageThread.h"
#include "core/factory/Factory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/app/SubEditorTab.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "support/plugin/TestFolders.h"
#include "support/plugin/TestSoundFiles.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <malloc.h>

namespace {

using tk::qel::PluginEditor;
using tk::qel::PluginProcessor;

constexpr int kGestures = 128;

PluginProcessor* processor = nullptr;

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

// The editor opened as the host opens it, painted once whole.
std::unique_ptr<PluginEditor> openAndPaint() {
    auto editor = std::make_unique<PluginEditor>(*processor);
    if (hasDisplay()) {
        editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
        editor->setVisible(true);
    }
    juce::Image image(juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    juce::Graphics g(image);
    editor->paintEntireComponent(g, true);
    benchmark::DoNotOptimize(image.getPixelAt(480, 350));
    return editor;
}

void BM_EditorConstructionToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        auto editor = openAndPaint();
        state.PauseTiming();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorConstructionToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_EditorDestruction(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = openAndPaint();
        state.ResumeTiming();
        editor.reset();
        state.PauseTiming();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorDestruction)->Unit(benchmark::kMillisecond);

// The heap an open, painted editor holds beyond the processor's: measured
// once its clocks have run for a while, so that lazily built caches count.
void BM_EditorHeapBeyondTheProcessor(benchmark::State& state) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    double megabytes = 0.0;
    for (auto _ : state) {
        const auto before = mallinfo2().uordblks;
        auto editor = openAndPaint();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(500);
        const auto after = mallinfo2().uordblks;
        megabytes = (static_cast<double>(after) - static_cast<double>(before)) / (1024.0 * 1024.0);
        state.PauseTiming();
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        state.ResumeTiming();
    }
    state.counters["heap_mb"] = megabytes;
}
BENCHMARK(BM_EditorHeapBeyondTheProcessor)->Unit(benchmark::kMillisecond)->Iterations(3);

// Two seconds of the message loop; the share of one core the message thread
// used.
constexpr double kIdleSeconds = 2.0;

// The baseline: the processor's own clocks (render queue, clip retirement,
// one player binding per gesture) with no window open.
void BM_IdleMessageThreadWithoutEditor(benchmark::State& state) {
    double share = 0.0;
    for (auto _ : state)
        share = tk::qel::bench::idleMessageThreadShare(kIdleSeconds);
    state.counters["cpu_percent_of_core"] = 100.0 * share;
}
BENCHMARK(BM_IdleMessageThreadWithoutEditor)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same with the window open: its clocks, the status line's poll and
// whatever repaints they cause come on top of the baseline.
void BM_IdleMessageThreadWithEditorOpen(benchmark::State& state) {
    auto editor = openAndPaint();
    double share = 0.0;
    for (auto _ : state)
        share = tk::qel::bench::idleMessageThreadShare(kIdleSeconds);
    state.counters["cpu_percent_of_core"] = 100.0 * share;
    editor.reset();
}
BENCHMARK(BM_IdleMessageThreadWithEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same with the first gesture's editor on each tab (0 elevation, 1
// motion, 2 stereo width): every tab's playhead is set on every clock tick.
void BM_IdleMessageThreadWithTabShown(benchmark::State& state) {
    processor->appState.getSubEditorTabValue().set(
        static_cast<tk::qel::core::SubEditorTab>(state.range(0)));
    auto editor = openAndPaint();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    double share = 0.0;
    for (auto _ : state)
        share = tk::qel::bench::idleMessageThreadShare(kIdleSeconds);
    state.counters["cpu_percent_of_core"] = 100.0 * share;
    editor.reset();
}
BENCHMARK(BM_IdleMessageThreadWithTabShown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2);

// Gives the first gesture a one-second stereo sound, selects it and waits
// until its render has been delivered, so that nothing renders while the
// idle figures are taken.
bool prepareFirstGesture(const tk::qel::test::TestFolders& folders) {
    using namespace tk::qel;
    const juce::File source = folders.folder().getChildFile("stereo.wav");
    if (!test::writeSoundFile(source, false, 48000.0, 16,
                              test::sineChannels(2, 48000, 48000.0, 440.0)))
        return false;
    const core::Factory factory;
    auto importer = factory.createSoundfileImporter(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
        std::make_unique<AudioTrimmerAdapter>(factory),
        std::make_unique<AudioFileConverterAdapter>(), processor->room,
        processor->appState.getRoomInUseValue());
    auto& gesture = processor->room.getGesture(0);
    if (!importer->import(gesture, test::TestFolders::path(source), 48000.0f, 2))
        return false;
    processor->room.getSelectedGestureIndexValue().set(std::size_t{0});
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    while (juce::Time::getMillisecondCounter() < deadline) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        if (gesture.getBinauralCache() != nullptr &&
            processor->renderQueue.getRunningItem() == std::nullopt &&
            processor->renderQueue.getWaitingItems().empty())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // A room store and temporary folder of its own, removed afterwards.
    const tk::qel::test::TestFolders folders;
    int status = 0;
    const juce::ScopedJuceInitialiser_GUI juceScope;
    PluginProcessor instance;
    // As a host prepares it: the gesture's render and its player need a rate.
    instance.prepareToPlay(48000.0, 512);
    processor = &instance;
    // The first opening creates the room; the gestures go into it.
    openAndPaint().reset();
    for (int key = 0; key < kGestures; ++key)
        instance.room.addGesture("Gesture " + std::to_string(key), key);
    benchmark::Initialize(&argc, argv);
    if (!prepareFirstGesture(folders)) {
        std::fprintf(stderr, "the first gesture's stereo sound was not imported and rendered\n");
        status = 1;
    } else if (benchmark::ReportUnrecognizedArguments(argc, argv))
        status = 1;
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    processor = nullptr;
    return status;
}
