// How long destroying a plug-in instance holds the host's thread while sound
// work of ten-minute sounds is under way, as a host closing a session or
// removing the plug-in does: a room of three such sounds just opened (their
// dry files read, or made again when they are missing), a trim just
// committed, an import whose copy is stored, and an import still being
// converted to 48 kHz. Real platform adapters on a temporary room store; the
// set-up of each case is out of the timing, which is the destruction alone.
// Run it beside a busy loop per core for the figures under load.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "ScratchRoomStore.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "support/plugin/LongSoundRoom.h"
#include "support/plugin/ProcessorTrimCommitter.h"
#include "support/plugin/ProcessorWithSound.h"

namespace {

using namespace tk::qel;
using Clock = std::chrono::steady_clock;

constexpr int kTenMinutes = 600;

juce::File roomStore() {
    return juce::File(juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", ""))
        .getChildFile("Talvik")
        .getChildFile("QEL");
}

juce::File sourceFile(double rate) {
    return juce::File(juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", ""))
        .getChildFile("source-" + juce::String(static_cast<int>(rate)) + ".wav");
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

bool runUntil(const std::function<bool()>& done) {
    return test::ProcessorWithSound::runUntil(done);
}

std::unique_ptr<PluginProcessor> opened(const std::string& uuid) {
    auto processor = std::make_unique<PluginProcessor>();
    processor->prepareToPlay(48000.0, 512);
    processor->setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
    return processor;
}

bool loaded(PluginProcessor& processor) {
    const core::Gesture& gesture = processor.room.getGesture(0);
    return !processor.loadStates.get(&gesture) && gesture.getAudioCache() != nullptr;
}

// Times one destruction per iteration; `begin` makes a fresh room, opens it
// and starts the work, and returns the instance to destroy. The counter
// closeCpuMs is the calling thread's CPU time during a destruction.
void timeDestruction(
    benchmark::State& state,
    const std::function<std::unique_ptr<PluginProcessor>(const test::LongSoundRoom&)>& begin,
    int gestures, bool withDryFiles, bool withRenders = false) {
    double cpuMs = 0.0;
    int closes = 0;
    for (auto _ : state) {
        const test::LongSoundRoom room(roomStore(), gestures, kTenMinutes, withDryFiles,
                                       withRenders);
        if (!room.ok) {
            state.SkipWithError("the room was not written");
            return;
        }
        auto processor = begin(room);
        if (processor == nullptr) {
            state.SkipWithError("the work did not start");
            return;
        }
        const auto began = Clock::now();
        const double cpuBegan = threadCpuSeconds();
        processor.reset();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        cpuMs += 1000.0 * (threadCpuSeconds() - cpuBegan);
        ++closes;
        room.folder.deleteRecursively();
    }
    // What of the destruction was the calling thread's own work (the rest
    // waited for other threads).
    if (closes > 0)
        state.counters["closeCpuMs"] = cpuMs / closes;
}

// A room of three ten-minute sounds destroyed a while after it began to
// open: its dry files read, its dry files made again from the sample, or its
// dry files read and its stored renders read; the renders of the first two
// run once their dry clips are in. Arguments: the room's files, the time
// between the opening and the destruction (ms) during which the message loop
// runs.
void BM_CloseAfterARoomOpens(benchmark::State& state) {
    const auto files = state.range(0);
    const int after = static_cast<int>(state.range(1));
    state.SetLabel(files == 0   ? "dry files read"
                   : files == 1 ? "dry files made again"
                                : "stored renders read");
    timeDestruction(
        state,
        [after](const test::LongSoundRoom& room) {
            auto processor = opened(room.uuid);
            if (after > 0)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(after);
            return processor;
        },
        3, files != 1, files == 2);
}
BENCHMARK(BM_CloseAfterARoomOpens)
    ->ArgNames({"files", "afterMs"})
    ->ArgsProduct({{0, 1, 2}, {0, 200, 2000, 8000, 30000}})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

void BM_CloseWithATrimInFlight(benchmark::State& state) {
    timeDestruction(
        state,
        [](const test::LongSoundRoom& room) -> std::unique_ptr<PluginProcessor> {
            auto processor = opened(room.uuid);
            if (!runUntil([&] { return loaded(*processor); }))
                return nullptr;
            auto committer = test::makeProcessorTrimCommitter(*processor);
            auto draft = core::modelFactory().createTrimDraft();
            draft->setTrim(0.25f, 0.75f);
            const std::string source = room.folder.getChildFile("samples")
                                           .getChildFile(room.sample)
                                           .getFullPathName()
                                           .toStdString();
            committer->commitInBackground(processor->room.getGesture(0), room.uuid, source, *draft,
                                          {});
            return processor;
        },
        1, true);
}
BENCHMARK(BM_CloseWithATrimInFlight)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// An import of a ten-minute sound into a loaded room, destroyed at each of
// its steps: converted to 48 kHz (a 44.1 kHz source, 200 ms in), copied into
// the room (a 48 kHz source, at once), its dry file written (once the copy is
// stored) and its dry file read back (once that is written).
void BM_CloseWithAnImportInFlight(benchmark::State& state) {
    const auto step = state.range(0);
    const double rate = step == 0 ? 44100.0 : 48000.0;
    static const char* const kSteps[] = {"being converted", "being copied", "dry file written",
                                         "dry file read back"};
    state.SetLabel(kSteps[step]);
    if (!sourceFile(rate).existsAsFile() &&
        !test::writeLongSine(sourceFile(rate), kTenMinutes, rate)) {
        state.SkipWithError("the source was not written");
        return;
    }
    timeDestruction(
        state,
        [step, rate](const test::LongSoundRoom& room) -> std::unique_ptr<PluginProcessor> {
            auto processor = opened(room.uuid);
            if (!runUntil([&] { return loaded(*processor); }))
                return nullptr;
            auto importer = core::storageFactory().createSoundfileImporter(
                std::make_unique<AppDataDirectoryAdapter>(),
                std::make_unique<AudioDecoderAdapter>(),
                std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
                std::make_unique<AudioFileConverterAdapter>(), processor->room,
                processor->appState.getRoomInUseValue(), processor->soundLoads(),
                processor->loadStates);
            core::Gesture& gesture = processor->room.getGesture(0);
            importer->importInBackground(gesture, sourceFile(rate).getFullPathName().toStdString(),
                                         static_cast<float>(rate), 2, {});
            const float reached = step == 2 ? 0.3f : 0.6f;
            if (step >= 2) {
                if (!runUntil([&] {
                        return processor->loadStates.get(&gesture).value_or(0.0f) > reached;
                    }))
                    return nullptr;
            } else if (step == 0) {
                juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
            }
            return processor;
        },
        1, true);
}
BENCHMARK(BM_CloseWithAnImportInFlight)
    ->DenseRange(0, 3)
    ->ArgName("step")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runInScratchRoomStore(argc, argv, "qel-bench-instance-close");
}
