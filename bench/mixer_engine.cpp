// The mixer engine's host block at 44.1 kHz with 512-frame blocks, by the
// audio thread's own CPU time (CLOCK_THREAD_CPUTIME_ID) as a share of the
// block's real duration (11.6 ms).
//
// BM_MixerEngineHostBlock: 0, 16 and 128 players sounding (each with a reverb
// send) and a live reverb of RT60 0.3, 1.5 and 10 s; the players' equalisers
// flat (bypassed), or, in BM_MixerEngineHostBlockEqualised, set to three
// non-flat band gains, so that every player filters its four channels. Each
// case runs kRuns times on a fresh engine, the same sequence of blocks each
// time (the players restart every 700 blocks, as a chord retriggered at
// once). Counters, in per cent of the block's duration:
// - mean_%, p99_%, p999_%, max_%: the distribution of all blocks of all runs;
// - sched_max_%: the worst block of the schedule, the largest over block
//   indices of the median over the runs, so that a block the machine alone
//   made heavy (an interrupt, a stolen virtual CPU, both charged to the
//   thread's CPU time) does not pose as one the engine made heavy;
// - max_wall_%: the worst block by the wall clock (preemption included).
//
// BM_MixerEngineEvents (128 players, equalisers on): the blocks that carry
// one-off work, each the median over kRuns fresh engines, in per cent of the
// block's duration beside the median steady block: the first block after
// prepare(), the block that takes up the first reverb response, the block
// that takes up a changed response and crossfades (both convolvers), and the
// block after every player was retriggered; and, as the control for the
// first two, a block after the thread slept as long as the waits for the
// responses make it.
//
// BM_MixerEngineSilentTails (128 players, equalisers on): clips of half a
// second of noise and then silence, so that the equalisers' and the reverb's
// memories decay towards the denormal range; the mean block from the second
// to the eighth second, with flush-to-zero and denormals-are-zero off (ftz:0)
// and on (ftz:1) on the benchmark's thread.
//
// BM_CpuTimeControl: a fixed loop of about the engine's mean block, timed the
// same way: how heavy the machine alone makes a "block". With memory:1 each
// block also reads a 4 MB stretch of a 32 MB array, as the engine walks its
// clips and the reverb's spectra.
//
// Each block also counts the thread's minor page faults and involuntary
// context switches (getrusage, outside the timing): worst_faults and
// worst_switches are those of the worst block by CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <vector>
#include <xmmintrin.h>

#include "audio/AudioCommand.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "core/model/sound/AudioClip.h"
#include "dsp/base/BufferView.h"
#include "dsp/base/StereoView.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::qel;

constexpr double kHostRate = 44100.0;
constexpr std::size_t kHostBlock = 512;
constexpr double kBlockSeconds = static_cast<double>(kHostBlock) / kHostRate;
constexpr std::size_t kRuns = 5;
constexpr std::size_t kBlocksPerRun = 1500;
// Restart the players before their ten-second clips end.
constexpr std::size_t kRestartEvery = 700;

struct BlockTime {
    double cpu = 0.0;
    double wall = 0.0;
    long faults = 0;
    long switches = 0;
};

rusage threadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

std::shared_ptr<const core::AudioClip> noiseClip(std::size_t frames, unsigned seed,
                                                 std::size_t soundingFrames = SIZE_MAX) {
    std::vector<float> left = tk::dsp::test::seededNoise(frames, seed, 0.05f);
    std::fill(left.begin() + static_cast<std::ptrdiff_t>(std::min(frames, soundingFrames)),
              left.end(), 0.0f);
    std::vector<float> right(frames);
    for (std::size_t i = 0; i < frames; ++i)
        right[i] = -left[i];
    return core::makeSharedAudioClip(core::AudioClip({left, right}, 48000.0));
}

// One engine with `players` players sounding ten-second noise clips with a
// reverb send, and the reverb set to `rt60`.
template <typename Work>
BlockTime timed(Work&& work) {
    const rusage before = threadUsage();
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    BlockTime time;
    time.cpu = threadCpuSeconds() - cpuStart;
    time.wall = std::chrono::duration<double>(stop - start).count();
    const rusage after = threadUsage();
    time.faults = after.ru_minflt - before.ru_minflt + after.ru_majflt - before.ru_majflt;
    time.switches = after.ru_nivcsw - before.ru_nivcsw;
    return time;
}

class Rig {
public:
    Rig(std::size_t players, float rt60, bool equalised, const core::AudioClip* clip = nullptr)
        : engine_(std::make_unique<audio::MixerEngine>(audio::defaultDspFactory()))
        , players_(players)
        , left_(kHostBlock)
        , right_(kHostBlock) {
        engine_->prepare(static_cast<float>(kHostRate), kHostBlock, audio::defaultDspFactory());
        engine_->getCommandQueue().tryPush(
            audio::AudioCommand::setting(audio::AudioCommand::Type::DecayTime, rt60));
        for (std::size_t key = 0; key < players; ++key) {
            audio::SamplePlayer& player = engine_->getPlayer(key);
            player.loadSample(clip != nullptr ? clip : main().get());
            player.loadSendSample(clip != nullptr ? clip : dry().get());
            player.setSend(0.2f);
            if (equalised) {
                player.setLowGain(1.5f);
                player.setMidGain(0.7f);
                player.setHighGain(1.2f);
            }
            player.play();
        }
    }

    // One host block.
    BlockTime block() {
        std::fill(left_.begin(), left_.end(), 0.0f);
        std::fill(right_.begin(), right_.end(), 0.0f);
        return timed([&] {
            engine_->process(tk::dsp::stereoView(left_.data(), right_.data(), kHostBlock));
            benchmark::DoNotOptimize(left_.data());
        });
    }

    void waitForReverb() { engine_->getReverb().waitUntilResponseReady(std::chrono::seconds(60)); }

    void setDecay(float rt60) {
        engine_->getCommandQueue().tryPush(
            audio::AudioCommand::setting(audio::AudioCommand::Type::DecayTime, rt60));
    }

    // Every player restarts at the next block's first frame.
    void retrigger() {
        for (std::size_t key = 0; key < players_; ++key)
            engine_->getPlayer(key).play(std::size_t{0});
    }

private:
    // Shared by every rig: made once, outside any timing.
    static const std::shared_ptr<const core::AudioClip>& main() {
        static const auto clip = noiseClip(480000, 1);
        return clip;
    }
    static const std::shared_ptr<const core::AudioClip>& dry() {
        static const auto clip = noiseClip(480000, 2);
        return clip;
    }

    std::unique_ptr<audio::MixerEngine> engine_;
    std::size_t players_;
    std::vector<float> left_;
    std::vector<float> right_;
};

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

double median(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

// Per-block CPU seconds of several runs of the same block sequence: the
// distribution of all of them and the schedule's worst block.
void reportBlocks(benchmark::State& state, const std::vector<std::vector<BlockTime>>& runs) {
    std::vector<double> all;
    BlockTime worst;
    double worstWall = 0.0;
    for (const auto& run : runs)
        for (const BlockTime& b : run) {
            all.push_back(b.cpu);
            worstWall = std::max(worstWall, b.wall);
            if (b.cpu > worst.cpu)
                worst = b;
        }
    double sum = 0.0;
    for (const double t : all)
        sum += t;
    double scheduled = 0.0;
    for (std::size_t i = 0; i < runs.front().size(); ++i) {
        std::vector<double> atIndex;
        for (const auto& run : runs)
            atIndex.push_back(run[i].cpu);
        scheduled = std::max(scheduled, median(atIndex));
    }
    const double percent = 100.0 / kBlockSeconds;
    state.counters["mean_%"] = percent * sum / static_cast<double>(all.size());
    state.counters["p99_%"] = percent * quantile(all, 0.99);
    state.counters["p999_%"] = percent * quantile(all, 0.999);
    state.counters["max_%"] = percent * *std::max_element(all.begin(), all.end());
    state.counters["sched_max_%"] = percent * scheduled;
    state.counters["max_wall_%"] = percent * worstWall;
    state.counters["worst_faults"] = static_cast<double>(worst.faults);
    state.counters["worst_switches"] = static_cast<double>(worst.switches);
}

void runHostBlocks(benchmark::State& state, bool equalised) {
    const auto players = static_cast<std::size_t>(state.range(0));
    const float rt60 = static_cast<float>(state.range(1)) / 10.0f;
    for (auto _ : state) {
        std::vector<std::vector<BlockTime>> runs;
        double wallSum = 0.0;
        for (std::size_t run = 0; run < kRuns; ++run) {
            Rig rig(players, rt60, equalised);
            rig.block();
            rig.waitForReverb();
            for (int i = 0; i < 20; ++i)
                rig.block();
            std::vector<BlockTime> times;
            times.reserve(kBlocksPerRun);
            for (std::size_t b = 1; b <= kBlocksPerRun; ++b) {
                if (b % kRestartEvery == 0)
                    rig.retrigger();
                times.push_back(rig.block());
                wallSum += times.back().wall;
            }
            runs.push_back(std::move(times));
        }
        state.SetIterationTime(wallSum / static_cast<double>(kRuns * kBlocksPerRun));
        reportBlocks(state, runs);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(kRuns * kBlocksPerRun * kHostBlock));
}

void BM_MixerEngineHostBlock(benchmark::State& state) {
    runHostBlocks(state, false);
}

void BM_MixerEngineHostBlockEqualised(benchmark::State& state) {
    runHostBlocks(state, true);
}

// {players sounding, RT60 in tenths of a second}
BENCHMARK(BM_MixerEngineHostBlock)
    ->ArgNames({"players", "rt60x10"})
    ->ArgsProduct({{0, 16, 128}, {3, 15, 100}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixerEngineHostBlockEqualised)
    ->ArgNames({"players", "rt60x10"})
    ->ArgsProduct({{16, 128}, {15, 100}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

void BM_MixerEngineEvents(benchmark::State& state) {
    std::vector<double> first, handOver, crossfade, retrigger, steady, idle;
    long faults = 0; // in all the one-off blocks
    for (auto _ : state) {
        for (std::size_t run = 0; run < kRuns; ++run) {
            Rig rig(128, 10.0f, true);
            const auto oneOff = [&](std::vector<double>& into) {
                const BlockTime time = rig.block();
                into.push_back(time.cpu);
                faults += time.faults;
            };
            oneOff(first);
            rig.waitForReverb();
            oneOff(handOver);
            for (int i = 0; i < 200; ++i)
                steady.push_back(rig.block().cpu);
            // The waits for a response leave the thread asleep for about a
            // second: a block after such a pause without any reverb change
            // shows what the pause alone costs (caches, clock).
            std::this_thread::sleep_for(std::chrono::seconds(1));
            oneOff(idle);
            for (int i = 0; i < 20; ++i)
                rig.block();
            rig.setDecay(9.9f);
            rig.block(); // takes the command; the new response is generated meanwhile
            rig.waitForReverb();
            oneOff(crossfade);
            for (int i = 0; i < 20; ++i)
                rig.block();
            rig.retrigger();
            oneOff(retrigger);
        }
        state.SetIterationTime(median(steady));
    }
    const double percent = 100.0 / kBlockSeconds;
    state.counters["steady_%"] = percent * median(steady);
    state.counters["first_%"] = percent * median(first);
    state.counters["handover_%"] = percent * median(handOver);
    state.counters["crossfade_%"] = percent * median(crossfade);
    state.counters["retrigger_%"] = percent * median(retrigger);
    state.counters["after_pause_%"] = percent * median(idle);
    state.counters["page_faults"] = static_cast<double>(faults);
}
BENCHMARK(BM_MixerEngineEvents)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_MixerEngineSilentTails(benchmark::State& state) {
    const unsigned csr = _mm_getcsr();
    if (state.range(0) != 0)
        _mm_setcsr(csr | 0x8040); // FTZ and DAZ
    const auto clip = noiseClip(480000, 3, 24000);
    std::vector<double> cpu;
    for (auto _ : state) {
        Rig rig(128, 1.5f, true, clip.get());
        rig.block();
        rig.waitForReverb();
        const auto blocksPerSecond = static_cast<std::size_t>(1.0 / kBlockSeconds);
        for (std::size_t b = 0; b < 8 * blocksPerSecond; ++b) {
            const double seconds = rig.block().cpu;
            if (b >= 2 * blocksPerSecond)
                cpu.push_back(seconds);
        }
        state.SetIterationTime(median(cpu));
    }
    _mm_setcsr(csr);
    double sum = 0.0;
    for (const double t : cpu)
        sum += t;
    state.counters["mean_%"] = 100.0 / kBlockSeconds * sum / static_cast<double>(cpu.size());
}
BENCHMARK(BM_MixerEngineSilentTails)
    ->ArgName("ftz")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

void BM_CpuTimeControl(benchmark::State& state) {
    const bool memory = state.range(0) != 0;
    std::vector<float> data(1 << 14, 1.0f);
    std::vector<float> large(memory ? (std::size_t{32} << 20) / sizeof(float) : 0, 1.0f);
    const std::size_t stretch = large.size() / 8;
    std::vector<std::vector<BlockTime>> runs;
    for (auto _ : state) {
        for (std::size_t run = 0; run < kRuns; ++run) {
            std::vector<BlockTime> times;
            for (std::size_t b = 0; b < kBlocksPerRun; ++b) {
                times.push_back(timed([&] {
                    float acc = 0.0f;
                    for (int pass = 0; pass < 24; ++pass)
                        for (const float v : data)
                            acc = acc * 0.999f + v;
                    const float* from = large.data() + (b % 8) * stretch;
                    for (std::size_t i = 0; i < stretch; i += 16)
                        acc += from[i];
                    benchmark::DoNotOptimize(acc);
                }));
            }
            runs.push_back(std::move(times));
        }
        state.SetIterationTime(runs.front().front().cpu);
    }
    reportBlocks(state, runs);
}
BENCHMARK(BM_CpuTimeControl)
    ->ArgName("memory")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
