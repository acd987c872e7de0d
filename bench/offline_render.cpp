// Real-time factor of the offline binaural render: seconds of wall-clock time
// per second of source sound (counter rtf), for a 10 s clip circling the
// listener at 2 m (one turn every 4 s), one position per 256-frame block plus
// the 68 trailing copies of the last one that a position track carries.
//
// Cases: direct sound only; direct with reflection orders 1-2; direct with
// orders 1-4 and Doppler 100 - each with one reflection worker and with as many
// workers as the machine has hardware threads (the render thread only waits
// while they run); and a 10 s stereo clip with orders 1-4, rendered as the
// render queue does, one pass per channel, then summed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/BinauralRenderer.h"
#include "bench/ProcessUsage.h"
#include "core/curves/SphericalPosition.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/sound/AudioClip.h"
#include "support/dsp/PoolFactory.h"
#include "support/dsp/Signals.h"
#include "support/engine/RenderBenchInputs.h"

namespace {

namespace dsp = tk::dsp;
namespace core = tk::qel::core;
namespace audio = tk::qel::audio;

constexpr double kRate = 48000.0;
constexpr double kSeconds = 10.0;

core::RenderOptionsData optionsFor(int mode) {
    core::RenderOptionsData o;
    o.direct = true;
    o.firstOrderReflections = mode >= 1;
    o.secondOrderReflections = mode >= 1;
    o.thirdOrderReflections = mode >= 2;
    o.fourthOrderReflections = mode >= 2;
    o.doppler = 100.0f;
    return o;
}

// Whether a renderer was made in this process already (the first render of
// a process is measured only as the first).
bool rendererMade = false;

std::size_t workersFor(int setting) {
    return setting == 0 ? 1 : std::max(1u, std::thread::hardware_concurrency());
}

void reportRealTimeFactor(benchmark::State& state, std::size_t workers) {
    const double frames = kSeconds * kRate;
    state.SetItemsProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * frames));
    state.counters["rtf"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["workers"] = static_cast<double>(workers);
}

// Arguments: mode (0 direct only, 1 orders 1-2, 2 orders 1-4), workers (0 one,
// 1 all hardware threads).
void BM_OfflineRenderMono(benchmark::State& state) {
    const std::size_t workers = workersFor(static_cast<int>(state.range(1)));
    const dsp::test::PoolFactory factory(workers);
    rendererMade = true;
    audio::BinauralRenderer renderer(factory);
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    const core::AudioClip clip({tk::dsp::test::seededNoise(frames, 1, 0.5f)}, kRate);
    const std::vector<core::SphericalPosition> track = tk::qel::test::circlingTrack(frames);
    const core::RenderOptionsData options = optionsFor(static_cast<int>(state.range(0)));
    tk::qel::test::RunToEndObserver observer;
    for (auto _ : state) {
        auto result = renderer.render(clip, track, 6.0f, 3.0f, 8.0f, 0.3f, options, observer);
        benchmark::DoNotOptimize(result);
    }
    reportRealTimeFactor(state, workers);
}
BENCHMARK(BM_OfflineRenderMono)
    ->ArgNames({"mode", "allThreads"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

// A stereo clip, orders 1-4: one pass per channel (each channel at half
// level), summed, as the render queue does.
void BM_OfflineRenderStereo(benchmark::State& state) {
    const std::size_t workers = workersFor(static_cast<int>(state.range(0)));
    const dsp::test::PoolFactory factory(workers);
    rendererMade = true;
    audio::BinauralRenderer renderer(factory);
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    const core::AudioClip clip(
        {tk::dsp::test::seededNoise(frames, 2, 0.5f), tk::dsp::test::seededNoise(frames, 3, 0.5f)},
        kRate);
    const core::AudioClip firstPass = *core::makeRenderPassClip(clip, 0);
    const core::AudioClip secondPass = *core::makeRenderPassClip(clip, 1);
    const std::vector<core::SphericalPosition> track = tk::qel::test::circlingTrack(frames);
    std::vector<core::SphericalPosition> mirrored = track;
    for (core::SphericalPosition& p : mirrored)
        p.azimuth = std::fmod(p.azimuth + 30.0f, 360.0f);
    const core::RenderOptionsData options = optionsFor(2);
    tk::qel::test::RunToEndObserver observer;
    for (auto _ : state) {
        auto left = renderer.render(firstPass, track, 6.0f, 3.0f, 8.0f, 0.3f, options, observer);
        auto right =
            renderer.render(secondPass, mirrored, 6.0f, 3.0f, 8.0f, 0.3f, options, observer);
        auto sum = core::sumRenderPasses(*left, *right);
        benchmark::DoNotOptimize(sum);
    }
    reportRealTimeFactor(state, workers);
}
BENCHMARK(BM_OfflineRenderStereo)
    ->ArgName("allThreads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

// The first render of a process against the second: the same 10 s mono
// clip with orders 1-4 on one worker, twice with one renderer. Counters
// (seconds): the renderer's construction (its HRTF database), and wall-clock
// and process CPU time of each render. Only as the process's first renderer:
// run it alone (--benchmark_filter=FirstAndSecond).
void BM_OfflineRenderFirstAndSecond(benchmark::State& state) {
    if (rendererMade) {
        state.SkipWithError("not the first renderer of the process: run this case alone");
        return;
    }
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    const core::AudioClip clip({tk::dsp::test::seededNoise(frames, 1, 0.5f)}, kRate);
    const std::vector<core::SphericalPosition> track = tk::qel::test::circlingTrack(frames);
    const core::RenderOptionsData options = optionsFor(2);
    tk::qel::test::RunToEndObserver observer;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        rendererMade = true;
        const dsp::test::PoolFactory factory(1);
        const auto built = Clock::now();
        audio::BinauralRenderer renderer(factory);
        state.counters["construct_s"] = std::chrono::duration<double>(Clock::now() - built).count();
        for (const char* name : {"first", "second"}) {
            const auto start = Clock::now();
            const double cpu = tk::bench::processUsage().cpuSeconds;
            auto result = renderer.render(clip, track, 6.0f, 3.0f, 8.0f, 0.3f, options, observer);
            benchmark::DoNotOptimize(result);
            state.counters[std::string(name) + "_s"] =
                std::chrono::duration<double>(Clock::now() - start).count();
            state.counters[std::string(name) + "_cpu_s"] =
                tk::bench::processUsage().cpuSeconds - cpu;
        }
    }
}
BENCHMARK(BM_OfflineRenderFirstAndSecond)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
