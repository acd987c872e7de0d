// The mixer engine's host block at 44.1 kHz with 512-frame blocks: the time of
// one process() call as a share of the block's real duration (11.6 ms), with
// 0, 16 and 128 players sounding (each with a reverb send) and a live reverb
// of RT60 0.3, 1.5 and 10 s. The players' equalisers are flat (bypassed) in
// BM_MixerEngineHostBlock and set to three non-flat band gains in
// BM_MixerEngineHostBlockEqualised, where every player filters its four
// channels. Counters: mean and 99th percentile of the share in per cent, and
// the worst block; max_cpu_% is the worst block measured by the thread's own
// CPU time, which leaves out the time the thread was preempted (on a loaded
// machine the wall-clock worst block is mostly other processes' time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <memory>
#include <vector>

#include "audio/AudioCommand.h"
#include "audio/DefaultDspFactory.h"
#include "audio/MixerEngine.h"
#include "core/model/AudioClip.h"
#include "dsp/base/BufferView.h"
#include "dsp/base/StereoView.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::qel;

constexpr double kHostRate = 44100.0;
constexpr std::size_t kHostBlock = 512;
constexpr double kBlockSeconds = static_cast<double>(kHostBlock) / kHostRate;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

std::shared_ptr<const core::AudioClip> noiseClip(std::size_t frames, unsigned seed) {
    const std::vector<float> left = tk::dsp::test::seededNoise(frames, seed, 0.05f);
    std::vector<float> right(frames);
    for (std::size_t i = 0; i < frames; ++i)
        right[i] = -left[i];
    return core::makeSharedAudioClip(core::AudioClip({left, right}, 48000.0));
}

void runHostBlocks(benchmark::State& state, bool equalised) {
    const auto players = static_cast<std::size_t>(state.range(0));
    const float rt60 = static_cast<float>(state.range(1)) / 10.0f;

    auto engine = std::make_unique<audio::MixerEngine>(audio::defaultDspFactory());
    engine->prepare(static_cast<float>(kHostRate), kHostBlock, audio::defaultDspFactory());
    engine->getCommandQueue().tryPush(
        audio::AudioCommand::setting(audio::AudioCommand::Type::DecayTime, rt60));

    // Ten-second clips, so that every player sounds through the whole run.
    const auto main = noiseClip(480000, 1);
    const auto dry = noiseClip(480000, 2);
    std::vector<float> left(kHostBlock);
    std::vector<float> right(kHostBlock);
    const tk::dsp::BufferView view = tk::dsp::stereoView(left.data(), right.data(), kHostBlock);
    const auto runBlock = [&] {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        engine->process(view);
    };
    for (std::size_t key = 0; key < players; ++key) {
        audio::SamplePlayer& player = engine->getPlayer(key);
        player.loadSample(main.get());
        player.loadSendSample(dry.get());
        player.setSend(0.2f);
        if (equalised) {
            player.setLowGain(1.5f);
            player.setMidGain(0.7f);
            player.setHighGain(1.2f);
        }
        player.play();
        if (key % 4 == 3)
            runBlock(); // the message ring holds 1024 commands
    }
    runBlock();
    engine->getReverb().waitUntilResponseReady(std::chrono::seconds(60));
    for (int i = 0; i < 20; ++i)
        runBlock();

    std::vector<double> shares;
    shares.reserve(1 << 16);
    std::size_t blocks = 0;
    double worstCpu = 0.0;
    for (auto _ : state) {
        // Restart the players before their clips end (outside the timing).
        if (++blocks % 700 == 0) {
            for (std::size_t key = 0; key < players; ++key)
                engine->getPlayer(key).play(std::size_t{0});
        }
        const double cpuStart = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        runBlock();
        const auto stop = std::chrono::steady_clock::now();
        worstCpu = std::max(worstCpu, threadCpuSeconds() - cpuStart);
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        shares.push_back(seconds / kBlockSeconds);
        benchmark::DoNotOptimize(left.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kHostBlock));

    std::sort(shares.begin(), shares.end());
    double sum = 0.0;
    for (const double s : shares)
        sum += s;
    if (!shares.empty()) {
        state.counters["mean_%"] = 100.0 * sum / static_cast<double>(shares.size());
        state.counters["p99_%"] =
            100.0 * shares[static_cast<std::size_t>(0.99 * static_cast<double>(shares.size() - 1))];
        state.counters["max_%"] = 100.0 * shares.back();
        state.counters["max_cpu_%"] = 100.0 * worstCpu / kBlockSeconds;
    }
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
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixerEngineHostBlockEqualised)
    ->ArgNames({"players", "rt60x10"})
    ->ArgsProduct({{16, 128}, {15}})
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond);

} // namespace
