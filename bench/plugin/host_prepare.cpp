// What a host waits for when it prepares the plug-in: the same settings
// again (a transport restart, a re-activation), a new host rate, and a
// session of twenty instances loaded in one process (each constructed,
// prepared and given its reverb), with the process's processor time and
// resident memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <juce_events/juce_events.h>

#include "ScratchRoomStore.h"
#include "bench/ProcessUsage.h"
#include "plugin/PluginProcessor.h"

namespace {

using namespace tk::qel;

constexpr int kInstances = 20;
constexpr int kHostBlock = 512;
constexpr std::chrono::seconds kReverbPatience{300};

// The host's prepare as JUCE's wrappers make it: the rate and block first,
// then prepareToPlay.
void prepare(PluginProcessor& processor, double rate) {
    processor.setRateAndBufferSizeDetails(rate, kHostBlock);
    processor.prepareToPlay(rate, kHostBlock);
}

bool reverbReady(PluginProcessor& processor) {
    return processor.mixer.getEngine().getReverb().waitUntilResponseReady(kReverbPatience);
}

// Messages the instances posted (fault reports) are let through between
// iterations, so that the queue does not grow with the iterations.
void dispatchPendingMessages() {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
}

void BM_RepeatedPrepareWithTheSameSettings(benchmark::State& state) {
    PluginProcessor processor;
    prepare(processor, 44100.0);
    if (!reverbReady(processor))
        state.SkipWithError("the reverb did not get its response");
    for (auto _ : state) {
        prepare(processor, 44100.0);
        state.PauseTiming();
        dispatchPendingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RepeatedPrepareWithTheSameSettings)->Unit(benchmark::kMillisecond);

void BM_PrepareAtANewHostRate(benchmark::State& state) {
    PluginProcessor processor;
    const double rates[] = {44100.0, 96000.0};
    std::size_t next = 0;
    prepare(processor, 48000.0);
    if (!reverbReady(processor))
        state.SkipWithError("the reverb did not get its response");
    for (auto _ : state) {
        prepare(processor, rates[next]);
        next = 1 - next;
        state.PauseTiming();
        dispatchPendingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareAtANewHostRate)->Unit(benchmark::kMillisecond);

// Twenty instances, each constructed, prepared at 44.1 kHz and given one
// block, as a host loading a session and starting its audio does; the time
// runs until every reverb has its response. Counters: the process's
// processor seconds and the growth of its resident memory over the load, and
// the time until the last instance had its first block.
void BM_TwentyInstancesLoaded(benchmark::State& state) {
    for (auto _ : state) {
        const tk::bench::ProcessUsage before = tk::bench::processUsage();
        const long residentBefore = tk::bench::residentBytes();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<PluginProcessor>> instances;
        juce::AudioBuffer<float> buffer(2, kHostBlock);
        juce::MidiBuffer midi;
        for (int i = 0; i < kInstances; ++i) {
            instances.push_back(std::make_unique<PluginProcessor>());
            prepare(*instances.back(), 44100.0);
            instances.back()->processBlock(buffer, midi);
        }
        const auto prepared = std::chrono::steady_clock::now();
        for (const auto& instance : instances) {
            if (!reverbReady(*instance))
                state.SkipWithError("a reverb did not get its response");
        }
        const auto loaded = std::chrono::steady_clock::now();
        const tk::bench::ProcessUsage after = tk::bench::processUsage();
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
        state.counters["prepared_s"] = std::chrono::duration<double>(prepared - start).count();
        state.counters["cpu_s"] = after.cpuSeconds - before.cpuSeconds;
        state.counters["resident_MB"] =
            static_cast<double>(tk::bench::residentBytes() - residentBefore) / 1e6;
        instances.clear();
        dispatchPendingMessages();
    }
}
BENCHMARK(BM_TwentyInstancesLoaded)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return tk::qel::bench::runInScratchRoomStore(argc, argv, "qel-bench-host-prepare");
}
