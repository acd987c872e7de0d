// The waveform widgets over a ten-minute stereo sound at 48 kHz: the peak
// columns computed once from all 28.8 million frames, and a repaint from
// those peaks (a playhead step during playback).
#include "RunWithJuceGui.h"
#include "uicore/waveform/PeakBins.h"
#include "uicore/waveform/WaveformRenderer.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kFrames = 10u * 60u * 48000u;
constexpr int kViewWidth = 960; // the trim overlay's waveform, about
constexpr int kViewHeight = 200;

using Channels = std::vector<std::vector<float>>;

// Decaying partials retriggered every half second under a little noise: every
// column has a different peak, as a real sound would.
const Channels& tenMinuteStereo() {
    static const Channels sound = [] {
        Channels channels(2, std::vector<float>(kFrames));
        std::mt19937 random(20);
        std::uniform_real_distribution<float> noise(-0.02f, 0.02f);
        for (std::size_t i = 0; i < kFrames; ++i) {
            const float t = static_cast<float>(i % 24000) / 48000.0f;
            const float envelope = std::exp(-6.0f * t);
            const float tone = std::sin(2.0f * 3.14159265f * 220.0f * t) * envelope;
            channels[0][i] = 0.7f * tone + noise(random);
            channels[1][i] = 0.5f * tone + noise(random);
        }
        return channels;
    }();
    return sound;
}

void BM_PeaksOfTenMinuteStereoComputedOnce(benchmark::State& state) {
    const auto& sound = tenMinuteStereo();
    const auto columns = static_cast<std::int64_t>(kViewWidth / 3);
    for (auto _ : state) {
        for (const auto& channel : sound)
            benchmark::DoNotOptimize(tk::uicore::computePeaks(channel, columns));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(2 * kFrames));
}
BENCHMARK(BM_PeaksOfTenMinuteStereoComputedOnce)->Unit(benchmark::kMillisecond);

// The first paint after new data: the peaks plus drawing them.
void BM_FirstPaintOfTenMinuteStereo(benchmark::State& state) {
    tk::uicore::WaveformRenderer renderer;
    juce::Image image(juce::Image::ARGB, kViewWidth, kViewHeight, true);
    for (auto _ : state) {
        // New data forgets the peaks; the copy itself is not timed here.
        state.PauseTiming();
        renderer.setWaveformData(tenMinuteStereo());
        state.ResumeTiming();
        juce::Graphics g(image);
        renderer.paintWaveform(g, image.getBounds().toFloat(), juce::Colours::white);
    }
}
BENCHMARK(BM_FirstPaintOfTenMinuteStereo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RepaintFromPeaks(benchmark::State& state) {
    tk::uicore::WaveformRenderer renderer;
    renderer.setWaveformData(tenMinuteStereo());
    renderer.setPlayheadVisibility(true);
    juce::Image image(juce::Image::ARGB, kViewWidth, kViewHeight, true);
    const auto area = image.getBounds().toFloat();
    {
        juce::Graphics g(image);
        renderer.paintWaveform(g, area, juce::Colours::white);
    }
    float playhead = 0.0f;
    for (auto _ : state) {
        juce::Graphics g(image);
        g.fillAll(juce::Colours::black);
        renderer.paintWaveform(g, area, juce::Colours::white);
        renderer.setPlayheadPosition(playhead);
        renderer.paintPlayhead(g, area, juce::Colours::orange);
        playhead = playhead > 1.0f ? 0.0f : playhead + 0.001f;
    }
}
BENCHMARK(BM_RepaintFromPeaks)->Unit(benchmark::kMicrosecond);

// What the widget's setter costs: one copy of the whole sound.
void BM_HandOverTenMinuteStereo(benchmark::State& state) {
    for (auto _ : state) {
        tk::uicore::WaveformRenderer renderer;
        renderer.setWaveformData(tenMinuteStereo());
        benchmark::DoNotOptimize(renderer.getWaveformData().data());
    }
}
BENCHMARK(BM_HandOverTenMinuteStereo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithJuceGui(argc, argv, [] { tenMinuteStereo(); });
}
