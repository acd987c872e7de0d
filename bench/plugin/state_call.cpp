// The host's state call (getStateInformation) on a large room: a gesture of
// 60,000 trajectory nodes (a room.json of about 17 MB). Hosts ask for the
// state on their own autosave, on the message thread; with nothing changed
// since room.json was last written the call has nothing to write. After an
// edit it writes the room once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <juce_events/juce_events.h>

#include "ScratchRoomStore.h"
#include "core/model/room/Room.h"
#include "core/storage/Uuid.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "support/storage/DenseRoom.h"

namespace {

using namespace tk::qel;

constexpr int kNodes = 60000;

std::string roomUuid;

void prepareRoom() {
    roomUuid = core::generateUuid();
    const std::string text = test::denseRoomJson(kNodes);
    AppDataDirectoryAdapter directory;
    if (!directory.createSubdirectory(roomUuid) ||
        !directory.writeFile(roomUuid, "room.json", text))
        std::abort();
}

std::unique_ptr<PluginProcessor> openRoom(benchmark::State& state) {
    auto processor = std::make_unique<PluginProcessor>();
    processor->setStateInformation(roomUuid.data(), static_cast<int>(roomUuid.size()));
    if (processor->room.getNumGesture() != 1)
        state.SkipWithError("the room did not open");
    return processor;
}

void BM_StateCallWithNothingChanged(benchmark::State& state) {
    auto processor = openRoom(state);
    juce::MemoryBlock block;
    // The first call after opening: the room as read, with nothing to write.
    processor->getStateInformation(block);
    for (auto _ : state) {
        processor->getStateInformation(block);
        benchmark::DoNotOptimize(block.getData());
    }
}
BENCHMARK(BM_StateCallWithNothingChanged)->Unit(benchmark::kMillisecond);

void BM_StateCallAfterAnEdit(benchmark::State& state) {
    auto processor = openRoom(state);
    juce::MemoryBlock block;
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        processor->room.getNameValue().set("Dense " + std::to_string(++edits));
        state.ResumeTiming();
        processor->getStateInformation(block);
        benchmark::DoNotOptimize(block.getData());
    }
}
BENCHMARK(BM_StateCallAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return tk::qel::bench::runInScratchRoomStore(argc, argv, "qel-bench-state-call", prepareRoom);
}
