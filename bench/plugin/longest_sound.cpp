// The longest sound the plug-in takes (ten minutes of stereo) through what a
// user does with it: its import (copy or conversion to 48 kHz, the dry file
// written and read back: the work the background thread does for a drop),
// the opening of a room that holds it (the host's state call, then the time
// until the gesture plays), the selection of its gesture in the editor (the
// message thread's time in the selection, then until the inspector draws
// it), the opening of the trim overlay on it and a preview of the whole of
// it, a trim of it committed, and the refusal of a 57 KB FLAC that decodes to 268 million frames.
// Real platform adapters on a temporary room store.
//
// Counters: peak_mb = the process's peak resident memory after the case
// (run one case per process, --benchmark_filter, for the case's own peak);
// call_ms = the state call alone, of the room opening, or the selection call
// alone (the message thread's time) of the gesture selection; stall_ms = the
// longest single step of the message loop: the longest time the window could
// not answer.
#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScratchRoomStore.h"
#include "core/factory/Factory.h"
#include "core/factory/IStorageFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/model/gesture/Gesture.h"
#include "core/storage/IRoomCreator.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioFileConverterAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/soundfiles/SoundFileReading.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "support/plugin/LongCompressedSounds.h"

namespace {

using namespace tk::qel;

constexpr double kSeconds = 600.0;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

juce::File& temporaryFolder() {
    static juce::File folder;
    return folder;
}

// Ten minutes of a stereo 16-bit tone at `rate`, written once per rate.
std::string longestSound(double rate) {
    const auto file = temporaryFolder().getChildFile("longest-" + juce::String(rate) + ".wav");
    if (file.existsAsFile())
        return file.getFullPathName().toStdString();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    std::unique_ptr<juce::AudioFormatWriter> writer(
        juce::WavAudioFormat().createWriterFor(stream.get(), rate, 2, 16, {}, 0));
    (void)stream.release();
    const int block = 1 << 16;
    std::vector<float> left(static_cast<std::size_t>(block));
    std::vector<float> right(static_cast<std::size_t>(block));
    const auto frames = static_cast<std::int64_t>(kSeconds * rate);
    for (std::int64_t done = 0; done < frames; done += block) {
        const auto count = static_cast<int>(std::min<std::int64_t>(block, frames - done));
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(done + i) / rate;
            left[static_cast<std::size_t>(i)] =
                static_cast<float>(0.4 * std::sin(2.0 * M_PI * 220.0 * t));
            right[static_cast<std::size_t>(i)] =
                static_cast<float>(0.4 * std::sin(2.0 * M_PI * 330.0 * t));
        }
        const float* channels[] = {left.data(), right.data(), nullptr};
        writer->writeFromFloatArrays(channels, 2, count);
    }
    writer.reset();
    return file.getFullPathName().toStdString();
}

std::unique_ptr<core::ISoundfileImporter> importerFor(PluginProcessor& processor) {
    const core::Factory factory;
    return factory.createSoundfileImporter(std::make_unique<AppDataDirectoryAdapter>(),
                                           std::make_unique<AudioDecoderAdapter>(),
                                           std::make_unique<AudioTrimmerAdapter>(factory),
                                           std::make_unique<AudioFileConverterAdapter>(),
                                           processor.room, processor.appState.getRoomInUseValue());
}

bool createRoom(PluginProcessor& processor) {
    const core::Factory factory;
    const bool made =
        factory
            .createRoomCreator(std::make_unique<AppDataDirectoryAdapter>(),
                               std::make_unique<JsonSerializerAdapter>(), processor.room)
            ->create("Longest sound");
    processor.room.addGesture("Long", 60);
    return made;
}

void BM_ImportLongestSound(benchmark::State& state) {
    const double rate = static_cast<double>(state.range(0));
    const std::string source = longestSound(rate);
    for (auto _ : state) {
        state.PauseTiming();
        auto processor = std::make_unique<PluginProcessor>();
        if (!createRoom(*processor))
            state.SkipWithError("no room");
        auto importer = importerFor(*processor);
        state.ResumeTiming();
        if (!importer->import(processor->room.getGesture(0), source, static_cast<float>(rate), 2))
            state.SkipWithError(importer->lastRefusal().c_str());
        state.PauseTiming();
        importer.reset();
        processor.reset();
        state.ResumeTiming();
    }
    state.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_ImportLongestSound)
    ->Arg(48000)
    ->Arg(96000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

void BM_OpenRoomWithLongestSound(benchmark::State& state) {
    static std::string uuid;
    if (uuid.empty()) {
        PluginProcessor maker;
        auto importer = importerFor(maker);
        if (!createRoom(maker) ||
            !importer->import(maker.room.getGesture(0), longestSound(48000.0), 48000.0f, 2)) {
            state.SkipWithError("the room was not made");
            return;
        }
        uuid = maker.room.getUuidValue().get().value_or("");
        juce::MemoryBlock saved;
        maker.getStateInformation(saved); // writes room.json
    }
    double callMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto processor = std::make_unique<PluginProcessor>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        processor->setStateInformation(uuid.data(), static_cast<int>(uuid.size()));
        callMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        while (processor->room.getNumGesture() == 1 &&
               processor->room.getGesture(0).getAudioCache() == nullptr)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        state.PauseTiming();
        if (processor->room.getGesture(0).getAudioCache() == nullptr)
            state.SkipWithError("the sound did not arrive");
        processor.reset();
        state.ResumeTiming();
    }
    state.counters["call_ms"] = callMs / static_cast<double>(state.iterations());
    state.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_OpenRoomWithLongestSound)->Iterations(3)->Unit(benchmark::kMillisecond);

// Whether the waveform draws a sound; a widget that cannot say was given its
// sound synchronously, so it has it.
template <typename Waveform>
bool drawsSound(const Waveform& waveform) {
    if constexpr (requires { waveform.getWaveformData(); })
        return !waveform.getWaveformData().empty();
    else
        return true;
}

// Whether the inspector of the selected gesture draws its sound.
bool sourceDrawn(PluginEditor& editor) {
    auto* inspector = dynamic_cast<InspectorComponent*>(editor.editView().inspector());
    return inspector != nullptr && drawsSound(inspector->source().waveform());
}

// A room of two gestures, the second on the longest sound (stored
// unconverted), the first selected, in an open editor.
struct LongestSoundEditor {
    std::unique_ptr<PluginProcessor> processor = std::make_unique<PluginProcessor>();
    std::unique_ptr<PluginEditor> editor;

    // Empty when it was made, else why not.
    std::string make() {
        if (!createRoom(*processor))
            return "no room";
        processor->room.addGesture("Longest", 62);
        const auto uuid = processor->room.getUuidValue().get().value_or("");
        const juce::File samples =
            juce::File(AppDataDirectoryAdapter().getSampleFilePath(uuid, "x")).getParentDirectory();
        if (!juce::File(longestSound(48000.0)).copyFileTo(samples.getChildFile("longest.wav")))
            return "the sound was not stored";
        processor->room.getGesture(1).getSoundfileValue().set("longest.wav");
        selected().set(std::size_t{0});
        editor.reset(dynamic_cast<PluginEditor*>(processor->createEditorIfNeeded()));
        return editor != nullptr ? "" : "no editor";
    }

    core::IValue<std::optional<std::size_t>>& selected() {
        return processor->room.getSelectedGestureIndexValue();
    }

    ~LongestSoundEditor() {
        editor.reset();
        processor.reset();
    }
};

// Runs the message loop until `done`, returning the longest single step of
// it in ms: the longest time the window could not answer meanwhile.
template <typename Done>
double longestStallUntil(Done done, const std::function<void()>& between = {}) {
    double longest = 0.0;
    while (!done()) {
        const auto start = std::chrono::steady_clock::now();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        if (between)
            between();
    }
    return longest;
}

void BM_SelectGestureOfLongestSound(benchmark::State& state) {
    LongestSoundEditor room;
    if (const std::string failure = room.make(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    PluginEditor& editor = *room.editor;
    double callMs = 0.0;
    double drawnMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        room.selected().set(std::size_t{1});
        const auto returned = std::chrono::steady_clock::now();
        while (!sourceDrawn(editor))
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        const auto drawn = std::chrono::steady_clock::now();
        callMs += std::chrono::duration<double, std::milli>(returned - start).count();
        drawnMs += std::chrono::duration<double, std::milli>(drawn - start).count();
        state.PauseTiming();
        room.selected().set(std::size_t{0});
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        state.ResumeTiming();
    }
    state.counters["call_ms"] = callMs / static_cast<double>(state.iterations());
    state.counters["drawn_ms"] = drawnMs / static_cast<double>(state.iterations());
    state.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_SelectGestureOfLongestSound)->Iterations(3)->Unit(benchmark::kMillisecond);

// Whether the trim overlay's transport shows the whole longest sound's length.
bool trimLengthShown(PluginEditor& editor) {
    return editor.trimOverlay().transport().timeLabel().getText().endsWith("/ 10:00.00");
}

// The trim overlay opened on the gesture of the longest sound as a user's
// click on the trim button opens it: once the selection has read the sound
// (the inspector draws it; argument 0), or at once with the selection, while
// the sound is read (argument 1). call_ms = the opening call (with the
// selection for 1), shown_ms = until the transport shows the sound's length,
// stall_ms = the longest step of the message loop meanwhile.
void BM_OpenTrimOverlayOfLongestSound(benchmark::State& state) {
    const bool whileRead = state.range(0) != 0;
    LongestSoundEditor room;
    if (const std::string failure = room.make(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    PluginEditor& editor = *room.editor;
    if (!whileRead) {
        room.selected().set(std::size_t{1});
        while (!sourceDrawn(editor))
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
    double callMs = 0.0;
    double shownMs = 0.0;
    double stallMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (whileRead)
            room.selected().set(std::size_t{1});
        editor.trimOverlay().setVisible(true);
        const auto returned = std::chrono::steady_clock::now();
        stallMs = std::max(stallMs, longestStallUntil([&] { return trimLengthShown(editor); }));
        const auto shown = std::chrono::steady_clock::now();
        callMs += std::chrono::duration<double, std::milli>(returned - start).count();
        shownMs += std::chrono::duration<double, std::milli>(shown - start).count();
        state.PauseTiming();
        editor.trimOverlay().setVisible(false);
        state.ResumeTiming();
    }
    state.counters["call_ms"] = callMs / static_cast<double>(state.iterations());
    state.counters["shown_ms"] = shownMs / static_cast<double>(state.iterations());
    state.counters["stall_ms"] = stallMs;
    state.counters["peak_mb"] = peakMegabytes();
}
// The first opening is the one that may read the sound.
BENCHMARK(BM_OpenTrimOverlayOfLongestSound)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A click on the trim overlay's play button with the whole longest sound
// selected, the overlay open and its length shown: played_ms = until the
// preview player sounds (the audio thread's blocks run meanwhile), stall_ms =
// the longest step of the message loop meanwhile.
void BM_PlayTrimPreviewOfLongestSound(benchmark::State& state) {
    LongestSoundEditor room;
    if (const std::string failure = room.make(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    PluginEditor& editor = *room.editor;
    PluginProcessor& processor = *room.processor;
    room.selected().set(std::size_t{1});
    editor.trimOverlay().setVisible(true);
    while (!sourceDrawn(editor) || !trimLengthShown(editor))
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    processor.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> block(2, 256);
    juce::MidiBuffer midi;
    const auto audioBlock = [&] { processor.processBlock(block, midi); };
    auto& player = processor.mixer.getEngine().getPreviewPlayer();
    double playedMs = 0.0;
    double stallMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        editor.trimOverlay().transport().playPauseButton().triggerClick();
        stallMs =
            std::max(stallMs, longestStallUntil([&] { return player.isPlaying(); }, audioBlock));
        playedMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.PauseTiming();
        editor.trimOverlay().transport().playPauseButton().triggerClick();
        longestStallUntil([&] { return !player.isPlaying(); }, audioBlock);
        state.ResumeTiming();
    }
    processor.releaseResources();
    state.counters["played_ms"] = playedMs / static_cast<double>(state.iterations());
    state.counters["stall_ms"] = stallMs;
    state.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_PlayTrimPreviewOfLongestSound)->Iterations(3)->Unit(benchmark::kMillisecond);

// A click on the trim overlay's trim button on the gesture of the longest
// sound, the whole of it kept: the cut into a new dry file and its reading
// back. committed_ms = until the gesture holds the new dry clip, stall_ms =
// the longest step of the message loop meanwhile.
void BM_CommitTrimOfLongestSound(benchmark::State& state) {
    LongestSoundEditor room;
    if (const std::string failure = room.make(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    PluginEditor& editor = *room.editor;
    room.selected().set(std::size_t{1});
    while (!sourceDrawn(editor))
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    const core::Gesture& gesture = room.processor->room.getGesture(1);
    double committedMs = 0.0;
    double stallMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.trimOverlay().setVisible(true);
        const std::shared_ptr<const core::AudioClip> before = gesture.getAudioCache();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        editor.trimOverlay().trimButton().triggerClick();
        stallMs = std::max(stallMs, longestStallUntil([&] {
                               return gesture.getAudioCache() != nullptr &&
                                      gesture.getAudioCache() != before;
                           }));
        committedMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["committed_ms"] = committedMs / static_cast<double>(state.iterations());
    state.counters["stall_ms"] = stallMs;
    state.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_CommitTrimOfLongestSound)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_RefuseFlacThatDecodesTo268MillionFrames(benchmark::State& state) {
    const auto file = temporaryFolder().getChildFile("constant.flac");
    const std::string bytes = test::longsound::constantFlac(4096);
    if (!file.replaceWithData(bytes.data(), bytes.size())) {
        state.SkipWithError("not written");
        return;
    }
    for (auto _ : state) {
        SoundFileRefusal refusal = SoundFileRefusal::None;
        auto decoded = readSoundFile(file.getFullPathName().toStdString(), &refusal);
        benchmark::DoNotOptimize(decoded);
        if (refusal != SoundFileRefusal::TooLong)
            state.SkipWithError("not refused as too long");
    }
    state.counters["peak_mb"] = peakMegabytes();
}
BENCHMARK(BM_RefuseFlacThatDecodesTo268MillionFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The sounds go into the store's own temporary folder, removed with it.
    return tk::qel::bench::runInScratchRoomStore(argc, argv, "qel-bench-longest-sound", [] {
        temporaryFolder() = juce::File(juce::String::fromUTF8(std::getenv("TMPDIR")));
    });
}
