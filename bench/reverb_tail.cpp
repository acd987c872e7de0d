// Generation time of the reverb tail's impulse response (two channels at
// 48 kHz, densities 2000 to 3000 per second, scattering 0.5, damping 0.4) for
// RT60 0.3, 1.5 and 10 s: the generator alone, and the whole hand-over of the
// tail processor (generation, start level, the convolvers' partitioning) as
// the engine meets it after a setting changed. Both run off the audio thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IReverbTailProcessor.h"

namespace {

using namespace tk::dsp;

const Factory& factory() {
    static const Factory instance;
    return instance;
}

const IHrtfDatabase& database() {
    static const std::unique_ptr<IHrtfDatabase> instance =
        factory().createHrtfDatabase(HrtfPhase::MinimumPhase);
    return *instance;
}

float rt60Of(const benchmark::State& state) {
    return static_cast<float>(state.range(0)) / 10.0f;
}

void BM_GenerateTail(benchmark::State& state) {
    auto generator = factory().createReverbTailIRGenerator(2, 48000.0f, database());
    generator->setStartIps(2000);
    generator->setEndIps(3000);
    generator->setAmplitudeScattering(0.5f);
    generator->setHFDamping(0.4f);
    generator->setRT60(std::chrono::duration<float>(rt60Of(state)));
    std::size_t samples = 0;
    for (auto _ : state) {
        const auto response = generator->generate();
        samples = response[0].size();
        benchmark::DoNotOptimize(response.data());
    }
    state.counters["samples_per_channel"] = static_cast<double>(samples);
}
BENCHMARK(BM_GenerateTail)
    ->ArgName("rt60x10")
    ->Arg(3)
    ->Arg(15)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_TailResponseHandOver(benchmark::State& state) {
    auto tail = factory().createReverbTailProcessor(2, 256, 48000.0f);
    tail->setStartIps(2000);
    tail->setEndIps(3000);
    tail->setAmplitudeScattering(0.5f);
    tail->setHFDamping(0.4f);
    tail->waitUntilResponseReady(std::chrono::seconds(60));
    for (auto _ : state) {
        tail->setRT60(std::chrono::duration<float>(rt60Of(state)));
        if (!tail->waitUntilResponseReady(std::chrono::seconds(60)))
            state.SkipWithError("no response within 60 s");
    }
}
BENCHMARK(BM_TailResponseHandOver)
    ->ArgName("rt60x10")
    ->Arg(3)
    ->Arg(15)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
