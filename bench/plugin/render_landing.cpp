// What the message thread does while finished renders land: plug-in
// instances, each with a room of one gesture whose render is not stored yet,
// render in the background; each render is published when it lands and
// written to the room's "binauralized" folder. A 1 ms timer on the message
// thread notes the longest interval between two of its callbacks from the
// rooms' opening until every render is on disk: how long the window and a
// host's calls into the plug-in (which wait for the message thread) were
// held at most. Also the time a close takes right after a long render
// landed, while its file is being written.
//
// Arguments: instances, seconds of sound per gesture. Counters:
// longest_step_ms (the longest interval, less the timer's own millisecond)
// and close_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <juce_events/juce_events.h>

#include "ScratchRoomStore.h"
#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "support/plugin/PreparedRoom.h"

namespace {

using namespace tk::qel;
using Clock = std::chrono::steady_clock;

// The longest interval between two callbacks of a 1 ms timer: a message
// step that holds the thread delays the next callback by its length.
class LongestStep final : public juce::Timer {
public:
    LongestStep() { startTimer(1); }
    ~LongestStep() override { stopTimer(); }
    LongestStep(const LongestStep&) = delete;
    LongestStep& operator=(const LongestStep&) = delete;

    void timerCallback() override {
        const auto now = Clock::now();
        if (last_)
            longest_ = std::max(longest_, now - *last_);
        last_ = now;
    }
    double milliseconds() const {
        return std::max(0.0, std::chrono::duration<double, std::milli>(longest_).count() - 1.0);
    }

private:
    std::optional<Clock::time_point> last_;
    Clock::duration longest_{};
};

// The plug-in's room store inside the scratch data folder.
juce::File roomStore() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome == nullptr || *dataHome != '/')
        std::abort(); // never the real home
    return juce::File(juce::String::fromUTF8(dataHome)).getChildFile("Talvik").getChildFile("QEL");
}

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

std::vector<Instance> openInstances(int count, int seconds) {
    (void)roomStore().createDirectory();
    std::vector<Instance> instances(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& instance = instances[static_cast<std::size_t>(i)];
        instance.room =
            std::make_unique<test::PreparedRoom>(roomStore(), 1, 60 + i % 60, seconds * 48000);
        instance.processor = std::make_unique<PluginProcessor>();
    }
    for (auto& instance : instances) {
        instance.processor->prepareToPlay(48000.0, 512);
        const std::string& uuid = instance.room->uuid;
        instance.processor->setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
    }
    return instances;
}

void closeInstances(std::vector<Instance>& instances) {
    for (auto& instance : instances) {
        instance.processor.reset();
        (void)instance.room->folder.deleteRecursively();
    }
}

template <typename Condition>
bool runMessagesUntil(Condition done) {
    const auto deadline = Clock::now() + std::chrono::minutes(30);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    }
    return true;
}

void BM_RendersLandAndAreStored(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto seconds = static_cast<int>(state.range(1));
    double longest = 0.0;
    for (auto _ : state) {
        auto instances = openInstances(count, seconds);
        const LongestStep step;
        const bool ok = runMessagesUntil([&] {
            return std::all_of(instances.begin(), instances.end(), [](const Instance& each) {
                return each.published() && each.stored();
            });
        });
        longest = std::max(longest, step.milliseconds());
        if (!ok)
            state.SkipWithError("the renders were not stored");
        closeInstances(instances);
    }
    state.counters["longest_step_ms"] = longest;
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
        auto instances = openInstances(1, seconds);
        if (!runMessagesUntil([&] { return instances.front().published(); }))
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
