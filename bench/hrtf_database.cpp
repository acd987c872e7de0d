// The HRTF database: construction of each set (averaged, and the process's
// first against its second), lookups (throughput over random directions, and
// the median and worst direction of a 1-degree sweep), and the diffuse-field
// magnitude.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/ProcessUsage.h"
#include "dsp/base/Factory.h"
#include "dsp/hrtf/HrtfDatabase.h"

namespace {
using tk::dsp::Factory;
using tk::dsp::HrtfDatabase;
using tk::dsp::HrtfPhase;

HrtfPhase phaseOf(const benchmark::State& state) {
    return state.range(0) == 1 ? HrtfPhase::MinimumPhase : HrtfPhase::Measured;
}

bool databaseMade = false;

// Every database of this file is made here, so that the first-construction
// case knows whether it comes first in the process.
HrtfDatabase makeDatabase(HrtfPhase phase, const Factory& factory) {
    databaseMade = true;
    return HrtfDatabase(48000.0, phase, factory);
}

void BM_HrtfDatabaseConstruction(benchmark::State& state) {
    const Factory factory;
    for (auto _ : state) {
        HrtfDatabase db = makeDatabase(phaseOf(state), factory);
        benchmark::DoNotOptimize(&db);
    }
    state.SetLabel(phaseOf(state) == HrtfPhase::MinimumPhase ? "minimum phase" : "measured");
}
BENCHMARK(BM_HrtfDatabaseConstruction)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The process's first minimum-phase database against its second, as the
// plug-in builds them when it is loaded. The first one also maps the pages of
// the embedded table (its construction reads one value of each), which the
// averaged case above hides. Counters per construction: wall-clock and
// processor milliseconds, and minor page faults. Only as the process's first
// database: run it alone (--benchmark_filter=FirstAndSecond).
void BM_HrtfDatabaseFirstAndSecond(benchmark::State& state) {
    if (databaseMade) {
        state.SkipWithError("not the first database of the process: run this case alone");
        return;
    }
    const Factory factory;
    for (auto _ : state) {
        for (const char* name : {"first", "second"}) {
            const tk::bench::ProcessUsage before = tk::bench::processUsage();
            const auto start = std::chrono::steady_clock::now();
            HrtfDatabase db = makeDatabase(HrtfPhase::MinimumPhase, factory);
            benchmark::DoNotOptimize(&db);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            const tk::bench::ProcessUsage after = tk::bench::processUsage();
            state.counters[std::string(name) + "_ms"] = took.count();
            state.counters[std::string(name) + "_cpu_ms"] =
                1e3 * (after.cpuSeconds - before.cpuSeconds);
            state.counters[std::string(name) + "_faults"] =
                static_cast<double>(after.minorFaults - before.minorFaults);
        }
    }
}
BENCHMARK(BM_HrtfDatabaseFirstAndSecond)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_HrtfLookupRandomDirections(benchmark::State& state) {
    const Factory factory;
    const HrtfDatabase db = makeDatabase(phaseOf(state), factory);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> azimuth(0.0f, 360.0f);
    std::uniform_real_distribution<float> z(-1.0f, 1.0f); // uniform over the sphere
    std::vector<std::array<float, 2>> directions(4096);
    for (auto& d : directions)
        d = {azimuth(rng), std::asin(z(rng)) * 57.29578f};
    db.lookup(0.0f, 0.0f);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& d = directions[i++ & 4095];
        benchmark::DoNotOptimize(db.lookup(d[0], d[1]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HrtfLookupRandomDirections)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every direction of a 1-degree grid, each timed as the best of 5 runs of 8
// lookups (the best, so that interrupts do not pose as slow directions).
// Counters: median and worst time per lookup, and where the worst lies.
void BM_HrtfLookupPerDirection(benchmark::State& state) {
    const Factory factory;
    const HrtfDatabase db = makeDatabase(phaseOf(state), factory);
    db.lookup(0.0f, 0.0f);
    std::vector<double> times;
    float worstAzimuth = 0.0f, worstElevation = 0.0f;
    for (auto _ : state) {
        times.clear();
        double worst = 0.0;
        for (int el = -90; el <= 90; ++el) {
            for (int az = 0; az < 360; ++az) {
                double best = 1e9;
                for (int run = 0; run < 5; ++run) {
                    const auto start = std::chrono::steady_clock::now();
                    for (int k = 0; k < 8; ++k)
                        benchmark::DoNotOptimize(db.lookup(float(az), float(el)));
                    const std::chrono::duration<double, std::micro> took =
                        std::chrono::steady_clock::now() - start;
                    best = std::min(best, took.count() / 8.0);
                }
                times.push_back(best);
                if (best > worst) {
                    worst = best;
                    worstAzimuth = float(az);
                    worstElevation = float(el);
                }
            }
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["worst_us"] = times.back();
    state.counters["worst_az"] = worstAzimuth;
    state.counters["worst_el"] = worstElevation;
}
BENCHMARK(BM_HrtfLookupPerDirection)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Throughput of lookups within 5 degrees of either pole, where the nearest
// point and the triangle search cost the most.
void BM_HrtfLookupNearThePoles(benchmark::State& state) {
    const Factory factory;
    const HrtfDatabase db = makeDatabase(phaseOf(state), factory);
    std::vector<std::array<float, 2>> directions;
    for (int el = 85; el <= 90; ++el)
        for (int az = 0; az < 360; az += 7) {
            directions.push_back({float(az), float(el)});
            directions.push_back({float(az), float(-el)});
        }
    db.lookup(0.0f, 0.0f);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& d = directions[i];
        i = i + 1 == directions.size() ? 0 : i + 1;
        benchmark::DoNotOptimize(db.lookup(d[0], d[1]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HrtfLookupNearThePoles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DiffuseFieldMagnitude(benchmark::State& state) {
    const Factory factory;
    const HrtfDatabase db = makeDatabase(HrtfPhase::MinimumPhase, factory);
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(db.diffuseFieldMagnitude(count));
}
BENCHMARK(BM_DiffuseFieldMagnitude)->Arg(129)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace
