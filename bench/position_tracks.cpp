// Position tracks and the waveform-to-path mapping for a 10-minute sound at
// 48 kHz: the work done on the message thread when a gesture's render inputs
// change (tracks) and when its top-view waveform is redrawn (mapping).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/PositionTracks.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::qel::core;

// The product is 28,800,000, which fits an int, so it is safe to compute before the conversion to
// size_t.
constexpr std::size_t tenMinutes = 48000 * 600;

// The fixed seed gives each benchmark that asks for the same count the same path. Draws are taken
// node by node, so adding or reordering one changes the values that follow and makes timings hard
// to compare with earlier ones.
std::vector<TrajectoryNode> makeTrajectory(std::size_t count) {
    std::mt19937 random(0x51a7u);
    std::uniform_real_distribution<float> coordinate(-0.9f, 0.9f);
    std::uniform_real_distribution<float> handle(-0.2f, 0.2f);
    std::vector<TrajectoryNode> nodes(count);
    for (TrajectoryNode& node : nodes) {
        // Braced initialisers are evaluated left to right, so x, y and z take their draws in a
        // fixed order. Halving y keeps the height within 0.45 of zero, while x and z reach 0.9.
        node.position = {coordinate(random), coordinate(random) * 0.5f, coordinate(random)};
        // Handles keep the node's height and move by at most 0.2 in x and z, so they can lie
        // slightly outside the nodes' range, up to 1.1.
        node.handleIn = {node.position.x + handle(random), node.position.y,
                         node.position.z + handle(random)};
        node.handleOut = {node.position.x + handle(random), node.position.y,
                          node.position.z + handle(random)};
        node.handleInCustomised = node.handleOutCustomised = true;
    }
    return nodes;
}

// An uneven motion: ten nodes, slow and fast stretches.
std::vector<MotionNode> makeMotion() {
    // Both values run from 0 to 1 and neither ever falls. The slope varies widely: the second
    // value gains 0.18 between 0.1 and 0.2, only 0.05 between 0.6 and 0.8, and nothing between
    // 0.45 and 0.5.
    return {{0.0f, 0.0f}, {0.1f, 0.02f}, {0.2f, 0.2f},  {0.3f, 0.25f}, {0.45f, 0.5f},
            {0.5f, 0.5f}, {0.6f, 0.7f},  {0.8f, 0.75f}, {0.9f, 0.95f}, {1.0f, 1.0f}};
}

void BM_MonoTrackFrom100NodeTrajectory(benchmark::State& state) {
    const std::vector<TrajectoryNode> nodes = makeTrajectory(100);
    const std::vector<MotionNode> motion = makeMotion();
    for (auto _ : state) {
        // Rasterizing stays inside the timed loop, so each iteration pays for the path as well as
        // the track.
        const TrajectoryRaster raster = rasterize(nodes);
        auto track = makeBinauralPositions(raster, motion, 8.0f, 3.5f, 10.0f, tenMinutes);
        benchmark::DoNotOptimize(track.data());
        benchmark::ClobberMemory();
    }
    // An item is 256 frames, not one sample: 28,800,000 / 256 = 112,500 items per iteration.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(tenMinutes / 256));
}
BENCHMARK(BM_MonoTrackFrom100NodeTrajectory)->Unit(benchmark::kMillisecond);

void BM_StereoTracksFrom100NodeTrajectory(benchmark::State& state) {
    const std::vector<TrajectoryNode> nodes = makeTrajectory(100);
    const std::vector<MotionNode> motion = makeMotion();
    // The widths change sign twice, so the track also covers negative values.
    const std::vector<WidthNode> width = {
        {0.0f, 10.0f}, {0.3f, 90.0f}, {0.7f, -45.0f}, {1.0f, 30.0f}};
    for (auto _ : state) {
        const TrajectoryRaster raster = rasterize(nodes);
        // The path, motion and numeric arguments match the mono benchmark, so the difference in
        // time comes from the widths and the second track.
        auto tracks =
            makeStereoBinauralPositions(raster, motion, width, 8.0f, 3.5f, 10.0f, tenMinutes);
        benchmark::DoNotOptimize(tracks.first.data());
        benchmark::DoNotOptimize(tracks.second.data());
        benchmark::ClobberMemory();
    }
    // Both tracks together count as one set of 112,500 items, which keeps the rate comparable with
    // the mono one.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(tenMinutes / 256));
}
BENCHMARK(BM_StereoTracksFrom100NodeTrajectory)->Unit(benchmark::kMillisecond);

std::vector<float> makeTenMinutesOfNoise() {
    return tk::dsp::test::seededNoise(tenMinutes, 0x3a7eu);
}

void BM_MapTenMinuteWaveformToPositions(benchmark::State& state) {
    const std::vector<float> samples = makeTenMinutesOfNoise();
    const std::vector<MotionNode> motion = makeMotion();
    for (auto _ : state) {
        auto mapped = mapWaveformToPositions(samples, motion);
        benchmark::DoNotOptimize(mapped.data());
        benchmark::ClobberMemory();
    }
    // Items here are single samples, so this rate can't be set beside those of the track
    // benchmarks.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(tenMinutes));
}
BENCHMARK(BM_MapTenMinuteWaveformToPositions)->Unit(benchmark::kMillisecond);

// The memory floor of any mapping: a fresh output vector filled with the
// magnitudes, in place (constant speed along the path).
void BM_BaselineMagnitudesOfTenMinutes(benchmark::State& state) {
    const std::vector<float> samples = makeTenMinutesOfNoise();
    for (auto _ : state) {
        // Allocating inside the loop is part of the measured floor: about 115 MB is zeroed, then
        // overwritten, and freed again in each iteration.
        std::vector<float> mapped(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            mapped[i] = std::fabs(samples[i]);
        benchmark::DoNotOptimize(mapped.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(tenMinutes));
}
BENCHMARK(BM_BaselineMagnitudesOfTenMinutes)->Unit(benchmark::kMillisecond);

} // namespace
