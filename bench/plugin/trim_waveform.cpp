// The trim overlay's waveform path over a ten-minute stereo sound at 48 kHz
// (a 16-bit WAV file): the cache's one decoding of the file, the peaks of the
// whole sound as the overlay first shows it (the cache's slice handed through
// the adapter to the widget, whose first paint computes the peak columns),
// one repaint from those peaks, and a zoomed view's part; and the overlay's
// source cache destroyed in the middle of its decoding.
#include "core/import/SourceSampleCache.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "plugin/ui/trim/TrimNavigatorAdapter.h"
#include "plugin/ui/trim/WaveformCache.h"
#include "plugin/ui/trim/WaveformViewAdapter.h"
#include "uicore/waveform/Waveform.h"
#include "uicore/waveform/WaveformScrollBar.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFrames = 10 * 60 * 48000;
// The trim overlay's waveform and navigator in a 960 x 700 editor.
constexpr int kWaveformWidth = 691;
constexpr int kWaveformHeight = 307;
constexpr int kNavigatorWidth = 623;
constexpr int kNavigatorHeight = 34;

const std::string& tenMinuteStereoFile() {
    static const std::string path = [] {
        const auto file = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getNonexistentChildFile("qel-bench-ten-minutes", ".wav");
        auto stream = std::make_unique<juce::FileOutputStream>(file);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            wav.createWriterFor(stream.get(), 48000.0, 2, 16, {}, 0));
        (void)stream.release();
        std::mt19937 random(25);
        std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
        constexpr int kChunk = 48000;
        juce::AudioBuffer<float> chunk(2, kChunk);
        for (int start = 0; start < kFrames; start += kChunk) {
            for (int i = 0; i < kChunk; ++i) {
                const float t = static_cast<float>((start + i) % 24000) / 48000.0f;
                const float tone = std::sin(2.0f * 3.14159265f * 220.0f * t) * std::exp(-6.0f * t);
                chunk.setSample(0, i, 0.7f * tone + noise(random));
                chunk.setSample(1, i, 0.5f * tone + noise(random));
            }
            writer->writeFromAudioSampleBuffer(chunk, 0, kChunk);
        }
        return file.getFullPathName().toStdString();
    }();
    return path;
}

void paint(juce::Component& widget, juce::Image& image) {
    juce::Graphics g(image);
    widget.paintEntireComponent(g, false);
}

// Decoding the whole file into the cache: once per file.
void BM_CacheDecodesTenMinuteStereo(benchmark::State& state) {
    for (auto _ : state) {
        tk::qel::WaveformCache cache;
        benchmark::DoNotOptimize(cache.read(tenMinuteStereoFile(), 0.5f, 0.5f));
    }
}
BENCHMARK(BM_CacheDecodesTenMinuteStereo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The trim overlay's source cache destroyed (its window closed) while its
// background decoding of the file runs: the destruction alone, which stops
// the decoding and waits for its end.
void BM_SourceCacheClosedWhileDecodingTenMinuteStereo(benchmark::State& state) {
    for (auto _ : state) {
        auto samples = std::make_unique<tk::qel::core::SourceSampleCache>(
            std::make_unique<tk::qel::AudioDecoderAdapter>(),
            std::make_unique<tk::qel::BackgroundWorkAdapter>());
        samples->request(tenMinuteStereoFile());
        while (samples->getDecodeCount() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto began = std::chrono::steady_clock::now();
        samples.reset();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
}
BENCHMARK(BM_SourceCacheClosedWhileDecodingTenMinuteStereo)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole sound shown in the waveform from the decoded cache: the slice,
// the hand-over and the first paint with its peak columns.
void BM_PeaksOfTenMinuteStereoThroughTheAdapter(benchmark::State& state) {
    tk::qel::WaveformCache cache;
    cache.read(tenMinuteStereoFile(), 0.0f, 0.0f);
    tk::uicore::Waveform waveform;
    waveform.setBounds(0, 0, kWaveformWidth, kWaveformHeight);
    tk::qel::WaveformViewAdapter adapter(waveform, cache);
    juce::Image image(juce::Image::ARGB, kWaveformWidth, kWaveformHeight, true);
    for (auto _ : state) {
        adapter.showFileRange(tenMinuteStereoFile(), 0.0f, 1.0f);
        paint(waveform, image);
    }
}
BENCHMARK(BM_PeaksOfTenMinuteStereoThroughTheAdapter)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same for the navigator strip, which always shows the whole file.
void BM_NavigatorPeaksOfTenMinuteStereo(benchmark::State& state) {
    tk::qel::WaveformCache cache;
    cache.read(tenMinuteStereoFile(), 0.0f, 0.0f);
    tk::uicore::WaveformScrollBar navigator;
    navigator.setBounds(0, 0, kNavigatorWidth, kNavigatorHeight);
    tk::qel::TrimNavigatorAdapter adapter(navigator, cache);
    juce::Image image(juce::Image::ARGB, kNavigatorWidth, kNavigatorHeight, true);
    for (auto _ : state) {
        adapter.showFile(tenMinuteStereoFile());
        paint(navigator, image);
    }
}
BENCHMARK(BM_NavigatorPeaksOfTenMinuteStereo)->Unit(benchmark::kMillisecond)->Iterations(5);

// One repaint of the waveform showing the whole ten minutes (a playhead step).
void BM_RepaintOfTenMinuteStereo(benchmark::State& state) {
    tk::qel::WaveformCache cache;
    tk::uicore::Waveform waveform;
    waveform.setBounds(0, 0, kWaveformWidth, kWaveformHeight);
    tk::qel::WaveformViewAdapter adapter(waveform, cache);
    adapter.showFileRange(tenMinuteStereoFile(), 0.0f, 1.0f);
    juce::Image image(juce::Image::ARGB, kWaveformWidth, kWaveformHeight, true);
    paint(waveform, image);
    waveform.setPlayheadVisibility(true);
    float playhead = 0.0f;
    for (auto _ : state) {
        waveform.setPlayheadPosition(playhead);
        paint(waveform, image);
        playhead = playhead > 1.0f ? 0.0f : playhead + 0.001f;
    }
}
BENCHMARK(BM_RepaintOfTenMinuteStereo)->Unit(benchmark::kMicrosecond);

// A zoomed view after a navigator drag, a tenth or a half of the sound (the
// first zoom step shows the middle half): the part handed over and painted.
void BM_ZoomedViewOfTenMinuteStereo(benchmark::State& state) {
    const float width = static_cast<float>(state.range(0)) / 100.0f;
    tk::qel::WaveformCache cache;
    tk::uicore::Waveform waveform;
    waveform.setBounds(0, 0, kWaveformWidth, kWaveformHeight);
    tk::qel::WaveformViewAdapter adapter(waveform, cache);
    adapter.showFileRange(tenMinuteStereoFile(), 0.0f, width);
    juce::Image image(juce::Image::ARGB, kWaveformWidth, kWaveformHeight, true);
    float start = 0.0f;
    for (auto _ : state) {
        adapter.showFileRange(tenMinuteStereoFile(), start, start + width);
        paint(waveform, image);
        start = start + width > 0.99f ? 0.0f : start + 0.01f;
    }
}
BENCHMARK(BM_ZoomedViewOfTenMinuteStereo)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const juce::ScopedJuceInitialiser_GUI juceScope;
    tenMinuteStereoFile();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::File(tenMinuteStereoFile()).deleteFile();
    return 0;
}
