// What the message thread does while a room opens whose gestures' renders are
// stored: three gestures of ten minutes, each with its dry file and its
// stored render (230 MB of floats) in place, restored into a fresh instance
// through the state blob as a host does. Every message the thread dispatches
// from the restore until each gesture plays its stored render is timed by
// itself (bench/plugin/MessageThreadSteps.h): how long the window and a
// host's calls into the plug-in (which wait for the message thread) were held
// at most. A small room is opened and closed first, so JUCE's and the
// plug-in's once-per-process set-up is not counted.
//
// Arguments: gestures, seconds of sound per gesture (a message step that
// grows with the sound shows between the first two cases). Counters:
// longest_wall_ms and longest_cpu_ms (the longest single step, wall and the
// thread's own CPU), restore_ms (the state call alone, wall), opened_s (until every gesture plays
// its stored render) and render_queued (1 when the opening queued any render: 0 when every stored
// render was used). BM_DecodeStoredRender/seconds: the read of one stored render alone, as the
// runner does it (the file page-cached after the first pass).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include "MessageThreadSteps.h"
#include "ScratchRoomStore.h"
#include "core/curves/PositionTracks.h"
#include "core/model/gesture/Gesture.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "support/plugin/LongSoundRoom.h"

namespace {

using namespace tk::qel;
using Clock = std::chrono::steady_clock;

// Writes what the renderer makes of `seconds` of sound, as the plug-in stores
// it: stereo 32-bit floats at 48 kHz, one block per position of the track,
// a second at a time.
bool writeStoredRender(const juce::File& file, int seconds) {
    constexpr std::size_t kBlock = core::kPositionBlockFrames;
    const std::size_t dryFrames = static_cast<std::size_t>(seconds) * 48000;
    const std::size_t frames =
        ((dryFrames + kBlock - 1) / kBlock + core::kPositionTrackTailLength) * kBlock;
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        juce::WavAudioFormat().createWriterFor(stream.get(), 48000.0, 2, 32, {}, 0));
    if (writer == nullptr)
        return false;
    (void)stream.release();
    std::vector<float> piece(48000);
    for (std::size_t i = 0; i < piece.size(); ++i)
        piece[i] = 0.25f * static_cast<float>(std::sin(0.0327 * static_cast<double>(i)));
    const float* channels[] = {piece.data(), piece.data(), nullptr};
    for (std::size_t written = 0; written < frames; written += piece.size()) {
        const auto count = static_cast<int>(std::min(piece.size(), frames - written));
        if (!writer->writeFromFloatArrays(channels, 2, count))
            return false;
    }
    return true;
}

// A room of `gestures` gestures of `seconds` with their dry files and their
// renders stored under the names the plug-in gives them.
std::unique_ptr<test::LongSoundRoom> makeStoredRoom(int gestures, int seconds) {
    (void)bench::scratchRoomStore().createDirectory();
    auto room =
        std::make_unique<test::LongSoundRoom>(bench::scratchRoomStore(), gestures, seconds, true);
    for (std::size_t g = 0; g < room->room.getNumGesture(); ++g) {
        const std::string name =
            room->names.makeBinauralizedFileName(room->room.getGesture(g), room->room);
        room->ok = writeStoredRender(room->folder.getChildFile("binauralized").getChildFile(name),
                                     seconds) &&
                   room->ok;
    }
    return room;
}

bool playsEveryRender(const PluginProcessor& processor, std::size_t gestures) {
    if (processor.room.getNumGesture() != gestures)
        return false;
    for (const auto& gesture : processor.room.getGestures())
        if (gesture->getBinauralCache() == nullptr)
            return false;
    return true;
}

// Restores the room into a new instance and dispatches the messages until
// every gesture plays its stored render.
struct Opening {
    bool ok = false;
    double seconds = 0.0;
    double restoreMs = 0.0;
    bool renderQueued = false;
};

Opening open(const test::LongSoundRoom& room, bench::MessageThreadSteps& steps) {
    Opening result;
    auto processor = std::make_unique<PluginProcessor>();
    processor->prepareToPlay(48000.0, 512);
    const auto began = Clock::now();
    // The restore itself is a step of the message thread, as a host's is.
    steps.time([&] {
        processor->setStateInformation(room.uuid.data(), static_cast<int>(room.uuid.size()));
    });
    result.restoreMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    const auto gestures = room.room.getNumGesture();
    result.ok = steps.dispatchUntil(
        [&] {
            result.renderQueued = result.renderQueued ||
                                  processor->renderQueue.getRunningItem().has_value() ||
                                  !processor->renderQueue.getWaitingItems().empty();
            return playsEveryRender(*processor, gestures);
        },
        std::chrono::minutes(30));
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    processor.reset();
    return result;
}

void BM_RoomWithStoredRendersOpens(benchmark::State& state) {
    const auto gestures = static_cast<int>(state.range(0));
    const auto seconds = static_cast<int>(state.range(1));
    {
        // Once-per-process set-up, out of the figures.
        const auto warmUp = makeStoredRoom(1, 1);
        bench::MessageThreadSteps ignored;
        (void)open(*warmUp, ignored);
        (void)warmUp->folder.deleteRecursively();
        // What the closed instance left posted is delivered here too.
        const auto settled = Clock::now() + std::chrono::seconds(1);
        (void)ignored.dispatchUntil([&] { return Clock::now() > settled; },
                                    std::chrono::seconds(60));
    }
    const auto room = makeStoredRoom(gestures, seconds);
    if (!room->ok) {
        state.SkipWithError("the room could not be written");
        return;
    }
    bench::MessageThreadSteps steps;
    Opening opening;
    for (auto _ : state) {
        opening = open(*room, steps);
        if (!opening.ok)
            state.SkipWithError("the stored renders did not play");
    }
    state.counters["longest_wall_ms"] = steps.longestWallMs();
    state.counters["longest_cpu_ms"] = steps.longestCpuMs();
    state.counters["restore_ms"] = opening.restoreMs;
    state.counters["opened_s"] = opening.seconds;
    state.counters["render_queued"] = opening.renderQueued ? 1.0 : 0.0;
    (void)room->folder.deleteRecursively();
}
BENCHMARK(BM_RoomWithStoredRendersOpens)
    ->Args({1, 60})
    ->Args({1, 600})
    ->Args({3, 600})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_DecodeStoredRender(benchmark::State& state) {
    const auto seconds = static_cast<int>(state.range(0));
    (void)bench::scratchRoomStore().createDirectory();
    const juce::File file = bench::scratchRoomStore().getChildFile("render.wav");
    if (!writeStoredRender(file, seconds)) {
        state.SkipWithError("the render could not be written");
        return;
    }
    const std::string path = file.getFullPathName().toStdString();
    AudioDecoderAdapter decoder;
    for (auto _ : state) {
        auto clip = decoder.decode(path);
        if (!clip)
            state.SkipWithError("the render did not decode");
        state.PauseTiming();
        clip.reset();
        state.ResumeTiming();
    }
    (void)file.deleteFile();
}
BENCHMARK(BM_DecodeStoredRender)->Arg(600)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return tk::qel::bench::runInScratchRoomStore(argc, argv, "qel-bench-stored-render-read");
}
