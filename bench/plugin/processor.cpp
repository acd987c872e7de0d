// The plug-in processor as a DAW meets it: the time to construct an instance
// (what the host waits for on every insert; the first one in a process also
// builds the process-wide DSP data) and the time to restore a room of 128
// gestures whose renders are already stored (the session-load path: room.json,
// 128 dry files and 128 stored renders decoded, 128 players bound).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <juce_events/juce_events.h>

#include "ScratchRoomStore.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/model/sound/AudioClip.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/Uuid.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/WavFileWriting.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::qel;

constexpr int kGestures = 128;
constexpr std::size_t kDryFrames = 24000;    // half a second at 48 kHz
constexpr std::size_t kRenderFrames = 30000; // the render with its tail

std::string roomUuid;

core::AudioClip noiseClip(std::size_t channels, std::size_t frames, unsigned seed) {
    return core::AudioClip(tk::dsp::test::seededNoiseChannels(channels, frames, seed, 0.25f),
                           48000.0);
}

// A room of 128 gestures, one per key, each with its own sample, dry file and
// stored render, as a session that was saved after rendering leaves it.
void prepareRoom() {
    roomUuid = core::generateUuid();
    AppDataDirectoryAdapter directory;
    if (!directory.createSubdirectory(roomUuid))
        std::abort();
    core::Room room(std::make_unique<JsonSerializerAdapter>());
    room.getNameValue().set("Benchmark room");
    const core::FileNameGenerator names;
    const core::AudioClip dry = noiseClip(1, kDryFrames, 1);
    const core::AudioClip render = noiseClip(2, kRenderFrames, 2);
    for (int key = 0; key < kGestures; ++key) {
        const std::string sample = core::generateUuid() + ".wav";
        room.addSample({"sound " + std::to_string(key) + ".wav", 48000.0f, sample, 1});
        room.addGesture("Gesture " + std::to_string(key), key);
        core::Gesture& gesture = room.getGesture(room.getNumGesture() - 1);
        gesture.getSoundfileValue().set(sample);
        gesture.getTrajectoryValue().set(
            {{{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.6f}},
             {{0.5f, 0.0f, -0.5f}, {0.0f, 0.0f, -0.6f}, {0.5f, 0.0f, -0.5f}}});
        const bool written =
            writeWavFile(dry, directory.getSampleFilePath(roomUuid, sample), 32) &&
            writeWavFile(
                dry,
                directory.getDryFilePath(roomUuid, names.makeDryFileName(sample, key, 0, 1, 0, 0)),
                32) &&
            writeWavFile(render,
                         directory.getBinauralizedFilePath(
                             roomUuid, names.makeBinauralizedFileName(gesture, room)),
                         32);
        if (!written)
            std::abort();
    }
    if (!directory.writeFile(roomUuid, "room.json", room.toJson()))
        std::abort();
}

void BM_FirstProcessorConstructionInTheProcess(benchmark::State& state) {
    for (auto _ : state) {
        auto processor = std::make_unique<PluginProcessor>();
        benchmark::DoNotOptimize(processor.get());
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstProcessorConstructionInTheProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcessorConstruction(benchmark::State& state) {
    for (auto _ : state) {
        auto processor = std::make_unique<PluginProcessor>();
        benchmark::DoNotOptimize(processor.get());
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessorConstruction)->Unit(benchmark::kMillisecond);

void BM_ProcessorDestruction(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto processor = std::make_unique<PluginProcessor>();
        state.ResumeTiming();
        processor.reset();
    }
}
BENCHMARK(BM_ProcessorDestruction)->Unit(benchmark::kMillisecond);

void BM_RestoreRoomOf128GesturesWithStoredRenders(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto processor = std::make_unique<PluginProcessor>();
        state.ResumeTiming();
        processor->setStateInformation(roomUuid.data(), static_cast<int>(roomUuid.size()));
        // The dry clips are read in the background: until the room is settled.
        while (!processor->isRoomSettled())
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        state.PauseTiming();
        if (processor->room.getNumGesture() != kGestures ||
            processor->room.getGesture(kGestures - 1).getBinauralCache() == nullptr)
            state.SkipWithError("the room did not load with its renders");
        processor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGestures);
}
BENCHMARK(BM_RestoreRoomOf128GesturesWithStoredRenders)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tk::qel::bench::runInScratchRoomStore(argc, argv, "qel-bench-processor", prepareRoom);
}
