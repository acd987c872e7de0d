// CPU time of the reverb tail's partitioned convolver on a 3 s response at
// block 256, beside zita-convolver on the same response and block size: with
// the same uniform partitioning (partitions of 256, one level, all work on the
// calling thread) and, for reference, with its non-uniform partitioning
// (256 up to 8192, the larger partitions on its own threads). CPU time is the
// whole process's, so work done on zita's threads is counted too.
#include <benchmark/benchmark.h>

#include <zita-convolver.h>

#include <cmath>
#include <sched.h>
#include <vector>

#include "dsp/convolution/FFTConvolutionProcessor.h"
#include "dsp/convolution/PartitionedConvolver.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::dsp;

constexpr std::size_t kBlock = 256;
constexpr std::size_t kResponse = 3 * 48000;

// A decaying noise response (RT60 1.9 s: still above 1e-6 at its end).
const std::vector<float>& response() {
    static const std::vector<float> h = [] {
        std::vector<float> v = test::seededNoise(kResponse, 42, 0.05f);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] *= std::pow(10.0f, -3.0f * float(i) / (1.9f * 48000.0f));
        return v;
    }();
    return h;
}

std::vector<float> input() {
    return test::seededNoise(kBlock, 7);
}

void BM_PartitionedConvolver(benchmark::State& state) {
    PartitionedConvolver convolver;
    convolver.init(kBlock, response().data(), response().size());
    auto x = input();
    std::vector<float> y(kBlock);
    for (auto _ : state) {
        convolver.process(x.data(), y.data(), kBlock);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_PartitionedConvolver)->MeasureProcessCPUTime();

// The processor as the tail runs it (one convolver active, no crossfade).
void BM_FFTConvolutionProcessor(benchmark::State& state) {
    FFTConvolutionProcessor processor(kBlock);
    processor.setImpulseResponse(response().data(), response().size());
    auto x = input();
    std::vector<float> y(kBlock);
    for (auto _ : state) {
        processor.process(x.data(), y.data());
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_FFTConvolutionProcessor)->MeasureProcessCPUTime();

void runZita(benchmark::State& state, unsigned maxPartition, unsigned options) {
    Convproc zita;
    zita.set_options(options);
    if (zita.configure(1, 1, kResponse, kBlock, kBlock, maxPartition, 0.0f) != 0) {
        state.SkipWithError("zita-convolver: configure failed");
        return;
    }
    std::vector<float> h = response();
    zita.impdata_create(0, 0, 1, h.data(), 0, static_cast<int>(h.size()));
    if (zita.start_process(0, SCHED_OTHER) != 0) {
        state.SkipWithError("zita-convolver: start_process failed");
        return;
    }
    const auto x = input();
    // zita-convolver can hang when stopped within its first cycles of the
    // largest partition; a warm-up longer than that avoids it.
    for (int cycle = 0; cycle < 1000; ++cycle)
        zita.process(true);
    for (auto _ : state) {
        float* in = zita.inpdata(0);
        for (std::size_t i = 0; i < kBlock; ++i)
            in[i] = x[i];
        zita.process(true);
        benchmark::DoNotOptimize(zita.outdata(0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    zita.stop_process();
    while (!zita.check_stop())
        sched_yield();
    zita.cleanup();
}

void BM_ZitaUniform(benchmark::State& state) {
    runZita(state, kBlock, 0);
}
BENCHMARK(BM_ZitaUniform)->MeasureProcessCPUTime();

void BM_ZitaUniformVectorMode(benchmark::State& state) {
    runZita(state, kBlock, Convproc::OPT_VECTOR_MODE);
}
BENCHMARK(BM_ZitaUniformVectorMode)->MeasureProcessCPUTime();

void BM_ZitaNonUniform(benchmark::State& state) {
    runZita(state, Convproc::MAXPART, Convproc::OPT_VECTOR_MODE);
}
BENCHMARK(BM_ZitaNonUniform)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
