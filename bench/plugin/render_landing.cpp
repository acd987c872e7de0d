// What the message thread does while finished renders land: plug-in
// instances, each with a room of one gesture whose render is not stored yet,
// render in the background; each render is published when it lands and
// written to the room's "binauralized" folder. Every message the message
// thread dispatches from the rooms' restores until every render is on disk
// is timed by itself (bench/plugin/MessageThreadSteps.h): how long the window
// and a host's calls into the plug-in (which wait for the message thread)
// were held at most. A first instance renders and closes before the
// figures, so JUCE's and the plug-in's once-per-process set-up is not
// counted. Also the time a close takes right after a long render landed,
// while its file is being written.
//
// Arguments: instances, seconds of sound per gesture. Counters:
// longest_wall_ms and longest_cpu_ms (the longest single step, wall and the
// message thread's own CPU) and close_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <juce_events/juce_events.h>

#include "MessageThreadSteps.h"
#include "ScratchRoomStore.h"
#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "support/plugin/PreparedRoom.h"

namespace {

using namespace tk::qel;
using Clock = std::chrono::steady_clock;

struct Instance {
    std::unique_ptr<test::PreparedRoom> room;
    std::unique_ptr<PluginProcessor> processor;

    bool published() const {
        return processor->room.getNumGesture() == 1 &&
               processor->room.getGesture(0).getBinauralCache() != nullptr;
    }
    // The render is on disk, whole: its file and no temporary one.
    bool stored() const {
        const auto names = test::PreparedRoom::fileNamesIn(room->renders());
        return names.size() == 1 && !isTemporaryFileName(*names.begin());
    }
};

// Makes the instances and restores their rooms, each restore timed as a step
// of the message thread.
std::vector<Instance> openInstances(int count, int seconds, bench::MessageThreadSteps& steps) {
    (void)bench::scratchRoomStore().createDirectory();
    std::vector<Instance> instances(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& instance = instances[static_cast<std::size_t>(i)];
        instance.room = std::make_unique<test::PreparedRoom>(bench::scratchRoomStore(), 1,
                                                             60 + i % 60, seconds * 48000);
        instance.processor = std::make_unique<PluginProcessor>();
    }
    for (auto& instance : instances) {
        instance.processor->prepareToPlay(48000.0, 512);
        const std::string& uuid = instance.room->uuid;
        steps.time([&] {
            instance.processor->setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
        });
    }
    return instances;
}

void closeInstances(std::vector<Instance>& instances) {
    for (auto& instance : instances) {
        instance.processor.reset();
        (void)instance.room->folder.deleteRecursively();
    }
}

constexpr std::chrono::minutes kPatience{30};

bool everyRenderStored(const std::vector<Instance>& instances) {
    return std::all_of(instances.begin(), instances.end(),
                       [](const Instance& each) { return each.published() && each.stored(); });
}

// One instance renders, stores and closes, out of the figures: what a process
// sets up once (JUCE's message loop, the tables of the renderer) is not a
// step of the room's.
void warmUp() {
    static bool done = false;
    if (std::exchange(done, true))
        return;
    bench::MessageThreadSteps ignored;
    auto instances = openInstances(1, 1, ignored);
    (void)ignored.dispatchUntil([&] { return everyRenderStored(instances); }, kPatience);
    closeInstances(instances);
}

void BM_RendersLandAndAreStored(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto seconds = static_cast<int>(state.range(1));
    warmUp();
    bench::MessageThreadSteps steps;
    for (auto _ : state) {
        auto instances = openInstances(count, seconds, steps);
        if (!steps.dispatchUntil([&] { return everyRenderStored(instances); }, kPatience))
            state.SkipWithError("the renders were not stored");
        closeInstances(instances);
    }
    state.counters["longest_wall_ms"] = steps.longestWallMs();
    state.counters["longest_cpu_ms"] = steps.longestCpuMs();
}
BENCHMARK(BM_RendersLandAndAreStored)
    ->Args({20, 20})
    ->Args({1, 60})
    ->Args({1, 600})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The instance is closed as soon as its render is published: a write under
// way then is stopped, not waited for.
void BM_CloseRightAfterALongRenderLanded(benchmark::State& state) {
    const auto seconds = static_cast<int>(state.range(0));
    double closeMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::MessageThreadSteps steps;
        auto instances = openInstances(1, seconds, steps);
        if (!steps.dispatchUntil([&] { return instances.front().published(); }, kPatience))
            state.SkipWithError("the render did not land");
        state.ResumeTiming();
        const auto began = Clock::now();
        instances.front().processor.reset();
        closeMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        state.PauseTiming();
        closeInstances(instances);
        state.ResumeTiming();
    }
    state.counters["close_ms"] = closeMs;
}
BENCHMARK(BM_CloseRightAfterALongRenderLanded)
    ->Arg(600)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return tk::qel::bench::runInScratchRoomStore(argc, argv, "qel-bench-render-landing");
}
