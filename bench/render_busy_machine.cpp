// The offline binaural render on a machine that is doing other work: a 20 s
// mono sound circling the listener, direct sound with reflection
// orders 1-4 and Doppler, rendered beside 0, 2, 4 and 8 busy processes that
// this benchmark starts before and stops after each case (each one a loop
// that never sleeps), with the render's pool at one worker and at the
// product's worker count (hardware threads − 1).
//
// Counters per case: seconds of wall-clock time per render (the benchmark's
// real time), processor seconds of this process per render (cpu_s, all its
// threads, the busy processes not included), the cores the render kept busy
// on average (cores = cpu_s / wall), the real-time factor (rtf), and the wall
// time scaled by the share of cores left free (free_scaled = time × (cores −
// busy) ÷ cores, for fewer busy processes than cores), which stays near the
// quiet figure when the render follows the processor time that is free.
//
// One command runs every case, interleaved at random and repeated:
//   build/bench/bench_render_busy_machine --benchmark_enable_random_interleaving=true
//       --benchmark_repetitions=3
// The figures depend on the rest of the machine's load: note `uptime` beside
// them. With autogroup scheduling (/proc/sys/kernel/sched_autogroup_enabled)
// every other session that keeps processors busy counts as busy processes
// too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "audio/BinauralRenderer.h"
#include "bench/ProcessUsage.h"
#include "core/curves/SphericalPosition.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/model/sound/AudioClip.h"
#include "dsp/base/TaskThreadPool.h"
#include "support/dsp/PoolFactory.h"
#include "support/dsp/Signals.h"
#include "support/engine/RenderBenchInputs.h"

namespace {

namespace dsp = tk::dsp;
namespace core = tk::qel::core;
namespace audio = tk::qel::audio;

constexpr double kRate = 48000.0;
constexpr double kSeconds = 20.0;

// Processes that keep one core each busy until they are stopped; they also
// end when this process dies. Each one starts a session of its own, as a
// program started elsewhere would: where the kernel groups the processes of
// a session for fair scheduling (autogroup), busy processes left in this
// benchmark's session would share its group's time instead of the machine's.
class BusyProcesses {
public:
    explicit BusyProcesses(int count) {
        const pid_t parent = getpid();
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                (void)setsid();
                (void)prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent)
                    _exit(0);
                volatile std::uint64_t x = 1;
                for (;;)
                    x = x * 6364136223846793005ull + 1442695040888963407ull;
            }
            if (child > 0)
                children_.push_back(child);
        }
        // Long enough for the scheduler to spread them over the cores.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ~BusyProcesses() {
        for (const pid_t child : children_)
            (void)kill(child, SIGKILL);
        for (const pid_t child : children_)
            (void)waitpid(child, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;
    int started() const { return static_cast<int>(children_.size()); }

private:
    std::vector<pid_t> children_;
};

// Arguments: busy processes, workers (0: one, 1: the product's count).
void BM_RenderBesideBusyProcesses(benchmark::State& state) {
    const int busy = static_cast<int>(state.range(0));
    const std::size_t workers = state.range(1) == 0 ? 1 : dsp::TaskThreadPool::defaultWorkerCount();
    const dsp::test::PoolFactory factory(workers);
    audio::BinauralRenderer renderer(factory);
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    // A fresh sound for every render: the render must not find its input in
    // cache from the previous one.
    std::vector<core::AudioClip> clips;
    for (unsigned seed = 1; seed <= 3; ++seed)
        clips.emplace_back(
            std::vector<std::vector<float>>{dsp::test::seededNoise(frames, seed, 0.5f)}, kRate);
    const std::vector<core::SphericalPosition> track = tk::qel::test::circlingTrack(frames);
    core::RenderOptionsData options;
    options.direct = true;
    options.firstOrderReflections = true;
    options.secondOrderReflections = true;
    options.thirdOrderReflections = true;
    options.fourthOrderReflections = true;
    options.doppler = 100.0f;
    tk::qel::test::RunToEndObserver observer;

    const BusyProcesses load(busy);
    if (load.started() != busy) {
        state.SkipWithError("could not start the busy processes");
        return;
    }
    double cpu = 0.0;
    double wall = 0.0;
    std::size_t next = 0;
    for (auto _ : state) {
        const double cpuBefore = tk::bench::processUsage().cpuSeconds;
        const auto began = std::chrono::steady_clock::now();
        auto result = renderer.render(clips[next++ % clips.size()], track, 6.0f, 3.0f, 8.0f, 0.3f,
                                      options, observer);
        benchmark::DoNotOptimize(result);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        cpu += tk::bench::processUsage().cpuSeconds - cpuBefore;
        if (!result)
            state.SkipWithError("the render gave nothing");
    }
    const auto renders = static_cast<double>(state.iterations());
    const double cores = static_cast<double>(std::thread::hardware_concurrency());
    state.counters["busy"] = busy;
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["cpu_s"] = cpu / renders;
    state.counters["cores"] = wall > 0.0 ? cpu / wall : 0.0;
    state.counters["rtf"] = wall / renders / kSeconds;
    if (busy < static_cast<int>(cores))
        state.counters["free_scaled"] = wall / renders * (cores - busy) / cores;
    state.SetItemsProcessed(static_cast<std::int64_t>(renders * kSeconds * kRate));
}
BENCHMARK(BM_RenderBesideBusyProcesses)
    ->ArgNames({"busy", "allWorkers"})
    ->ArgsProduct({{0, 2, 4, 8}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

} // namespace
