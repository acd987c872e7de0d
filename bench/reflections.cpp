// Cost of one 256-frame block of early reflections (orders 1 to K, K = 1..4:
// 6, 24, 62 and 128 images) with one worker and with as many workers as the
// machine has hardware threads. Wall time per block; a block lasts 5.33 ms
// at 48 kHz, so items_per_second above 48k is faster than real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/spatial/SparseEarlyReflectionProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/PoolFactory.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::dsp;

constexpr std::size_t kBlock = 256;

const IHrtfDatabase& database() {
    static const std::unique_ptr<IHrtfDatabase> instance =
        Factory().createHrtfDatabase(HrtfPhase::MinimumPhase);
    return *instance;
}

// Arguments: highest order, workers (0 = one per hardware thread).
void BM_ReflectionsBlock(benchmark::State& state) {
    const auto order = static_cast<int>(state.range(0));
    std::size_t workers = static_cast<std::size_t>(state.range(1));
    if (workers == 0)
        workers = std::max(1u, std::thread::hardware_concurrency());
    const test::PoolFactory factory(workers);
    SparseEarlyReflectionProcessor reflections(database(), factory);
    reflections.setFirstOrderReflectionEnabled(order >= 1);
    reflections.setSecondOrderReflectionEnabled(order >= 2);
    reflections.setThirdOrderReflectionEnabled(order >= 3);
    reflections.setFourthOrderReflectionEnabled(order >= 4);
    reflections.setRoomWidth(8.0f);
    reflections.setRoomDepth(11.0f);
    reflections.setRoomHeight(3.5f);
    reflections.setAbsorptionCoef(0.2f);
    reflections.setDopplerAmount(0.5f);

    std::vector<float> x = test::seededNoise(kBlock, 3);
    const BufferView view = test::viewOf(x);

    float azimuth = 0.0f;
    for (auto _ : state) {
        // The source circles the listener, so every block looks up new directions.
        reflections.setAzimuth(azimuth);
        reflections.setDistance(1.5f + 0.5f * std::sin(0.01f * azimuth));
        azimuth = azimuth >= 359.0f ? 0.0f : azimuth + 1.0f;
        const BufferView out = reflections.process(view);
        benchmark::DoNotOptimize(out.channels[0]);
        benchmark::ClobberMemory();
    }
    state.counters["workers"] = static_cast<double>(workers);
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_ReflectionsBlock)
    ->ArgNames({"order", "workers"})
    ->ArgsProduct({{1, 2, 3, 4}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
