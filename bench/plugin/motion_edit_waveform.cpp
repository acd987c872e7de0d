// The message thread's step when a motion edit ends with a ten-minute sound
// (48 kHz) selected: the top view's waveform presenter hears the new motion
// and has the sound's levels mapped along the path. "inline" maps them on the
// calling thread, as a runner that does its work at once would; "background"
// on the runner the editor gives it, where the message thread only asks. The
// landing of the mapped levels is waited for out of the timing.
#include "RunWithJuceGui.h"
#include "core/curves/Curves.h"
#include "core/factory/IGestureEditorFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IBackgroundWork.h"
#include "core/presenters/gestureeditor/trajectory/ITrajectoryWaveform.h"
#include "core/values/IPresenter.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace tk::qel;

constexpr std::size_t kTenMinutes = 28'800'000;

// Counts what lands and lets it go at once.
class CountingWaveform final : public core::ITrajectoryWaveform {
public:
    explicit CountingWaveform(int& landed)
        : landed_(landed) {}
    std::shared_ptr<const void> setWaveformData(std::vector<float> levels) override {
        ++landed_;
        return std::make_shared<std::vector<float>>(std::move(levels));
    }

private:
    int& landed_;
};

// Does each work and its end at once, on the calling thread.
class InlineWork final : public core::IBackgroundWork {
public:
    void post(std::function<void()> work, std::function<void()> done) override {
        work();
        if (done)
            done();
    }
    void stopAll() override {}
};

// state.range(0): 0 inline, 1 on the background runner.
void BM_MotionEditEndWithTenMinuteSound(benchmark::State& state) {
    core::Gesture gesture("Long", 60);
    std::vector<float> samples(kTenMinutes);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i % 977) / 977.0f - 0.5f;
    gesture.setAudioCache(core::makeSharedAudioClip(
        core::AudioClip({std::move(samples), std::vector<float>(kTenMinutes, 0.25f)}, 48000.0)));
    int landed = 0;
    std::unique_ptr<core::IBackgroundWork> runner;
    if (state.range(0) == 0)
        runner = std::make_unique<InlineWork>();
    else
        runner = std::make_unique<BackgroundWorkAdapter>();
    auto presenter = core::gestureEditorFactory().createGestureTrajectoryWaveformPresenter(
        std::make_unique<CountingWaveform>(landed), gesture, std::move(runner));
    const auto waitForLanding = [&](int count) {
        while (landed < count)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    };
    waitForLanding(1);

    const std::vector<core::MotionNode> motions[] = {{{0.0f, 0.0f}, {0.4f, 0.8f}, {1.0f, 1.0f}},
                                                     {{0.0f, 0.0f}, {0.6f, 0.3f}, {1.0f, 1.0f}}};
    std::size_t next = 0;
    for (auto _ : state) {
        const int before = landed;
        gesture.getMotionValue().set(motions[next]);
        next = 1 - next;
        state.PauseTiming();
        waitForLanding(before + 1);
        state.ResumeTiming();
    }
    presenter.reset();
}
BENCHMARK(BM_MotionEditEndWithTenMinuteSound)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    // Each iteration waits for a whole mapping, out of the timing: a count
    // of its own would run thousands of them.
    ->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithJuceGui(argc, argv);
}
