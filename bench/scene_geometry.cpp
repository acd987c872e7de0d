// The 3D scene's gesture layers for 128 sounding gestures: what the observe
// view rebuilds whenever the sounding gestures change, up to every 16 ms
// tick (paths, markers, shadows, drop lines, halos and the caption check).
// The paths are those of the sample gestures in a 12 m room; "Stereo" gives
// every gesture two channel markers, a centre marker and two halos (the
// largest scene), "Mono" one marker and one halo.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/curves/Curves.h"
#include "core/curves/RoomCoordinates.h"
#include "core/factory/ISceneFactory.h"
#include "core/scene/ICaptionCache.h"
#include "core/scene/IGeometryBuilder.h"
#include "core/scene/VisualizedGesture.h"
#include "core/storage/SampleGestures.h"

namespace {

using namespace tk::qel::core;

constexpr std::size_t soundingGestures = 128;
constexpr float roomSide = 12.0f;

// The generator has a fixed seed, so every run builds the same scene. Each gesture draws its
// centre first and its level second, and the stereo branch draws nothing, so the mono and stereo
// scenes share the same centres and levels. A new draw inside that branch would break this and
// make the two timings harder to compare.
std::vector<VisualizedGesture> makeGestures(bool stereo) {
    std::mt19937 random(0x5ce7eu);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    const auto samples = makeSampleGestures();
    std::vector<VisualizedGesture> gestures;
    for (std::size_t i = 0; i < soundingGestures; ++i) {
        // The sample paths repeat in turn when there are fewer of them than gestures. The list
        // must not be empty, since the index is taken modulo its size.
        const TrajectoryRaster raster = rasterize(samples[i % samples.size()].trajectory);
        const TrajectoryPoint centre = sampleTrajectory(raster, fraction(random));
        VisualizedGesture g;
        g.path = makeTrajectoryLine(raster, roomSide, roomSide, roomSide);
        g.position = toRoomPosition(centre, roomSide, roomSide, roomSide);
        g.level = fraction(random);
        g.name = "Gesture " + std::to_string(i);
        g.colour = "ff9e9e9e";
        if (stereo) {
            const auto [left, right] =
                toStereoRoomPosition(centre, 90.0f, roomSide, roomSide, roomSide);
            // The right channel gets half the left one's level: a drawn level of 0.8 gives 0.8 on
            // the left and 0.4 on the right.
            g.stereo = VisualizedStereo{left, right, g.level, 0.5f * g.level};
        }
        gestures.push_back(std::move(g));
    }
    return gestures;
}

// Sets up the builders once and times only their build() calls and the caption check. The gestures
// are declared before the layers, so they are destroyed after them.
void buildGestureLayers(benchmark::State& state, bool stereo) {
    const std::vector<VisualizedGesture> gestures = makeGestures(stereo);
    const ISceneFactory& factory = sceneFactory();
    std::vector<std::unique_ptr<IGeometryBuilder>> layers;
    layers.push_back(factory.createTrajectoryGeometryBuilder(gestures));
    layers.push_back(factory.createSourceGeometryBuilder(gestures, makeColorFromArgb(0xff202020u)));
    layers.push_back(factory.createSourceShadowGeometryBuilder(gestures));
    layers.push_back(factory.createSourceDropLineGeometryBuilder(gestures));
    layers.push_back(factory.createHaloGeometryBuilder(gestures));
    // One cache serves all passes with unchanged gestures and the same scale, so whatever it keeps
    // from one pass is there for the next.
    const auto captions = factory.createCaptionCache();

    // The names follow the order in which the layers were pushed, as both are indexed by the same
    // number. A layer added above needs its name at the same place here, or the last loop reads
    // past the end of this array.
    static constexpr const char* kLayerNames[] = {"paths", "sources", "shadows", "drop_lines",
                                                  "halos"};
    std::size_t vertices = 0;
    std::vector<std::size_t> perLayer(layers.size(), 0);
    for (auto _ : state) {
        // Starting again from zero makes the counter show the vertices of one pass, not a sum that
        // grows with the number of iterations.
        vertices = 0;
        for (std::size_t l = 0; l < layers.size(); ++l) {
            // The geometry lives for one turn of the loop, so the time includes releasing its
            // memory as well as filling it.
            const Geometry geometry = layers[l]->build();
            perLayer[l] = vertexCount(geometry);
            vertices += perLayer[l];
            benchmark::DoNotOptimize(geometry.vertices.data());
        }
        auto changed = captions->whichNeedRasterizing(gestures, 1.0f);
        benchmark::DoNotOptimize(changed.data());
        benchmark::ClobberMemory();
    }
    // With 128 items per pass, the reported rate is gestures per second, not scenes per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * soundingGestures));
    state.counters["vertices"] = static_cast<double>(vertices);
    for (std::size_t l = 0; l < layers.size(); ++l)
        state.counters[kLayerNames[l]] = static_cast<double>(perLayer[l]);
}

void BM_GestureLayersFor128MonoGestures(benchmark::State& state) {
    buildGestureLayers(state, false);
}
BENCHMARK(BM_GestureLayersFor128MonoGestures)->Unit(benchmark::kMicrosecond);

void BM_GestureLayersFor128StereoGestures(benchmark::State& state) {
    buildGestureLayers(state, true);
}
BENCHMARK(BM_GestureLayersFor128StereoGestures)->Unit(benchmark::kMicrosecond);

// The room layers, rebuilt only when the room's size changes.
void BM_RoomLayersFor30MetreRoom(benchmark::State& state) {
    // One side length serves as width, height and depth; the plane takes only two of them.
    const float side = 30.0f;
    const ISceneFactory& factory = sceneFactory();
    const auto grid = factory.createGridGeometryBuilder(
        side, side, side, makeColorFromArgb(0xff404040u), makeColorFromArgb(0xff808080u),
        makeColorFromArgb(0xff000000u));
    const auto plane =
        factory.createEarLevelPlaneGeometryBuilder(side, side, makeColorFromArgb(0xffffffffu));
    for (auto _ : state) {
        // Both layers are built in the same pass, so the reported time is their sum.
        const Geometry g = grid->build();
        const Geometry p = plane->build();
        benchmark::DoNotOptimize(g.vertices.data());
        benchmark::DoNotOptimize(p.vertices.data());
    }
}
BENCHMARK(BM_RoomLayersFor30MetreRoom)->Unit(benchmark::kMicrosecond);

} // namespace
