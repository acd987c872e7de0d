// Real-time factor of the offline binaural render: seconds of wall-clock time
// per second of source sound (counter rtf), for a 10 s clip circling the
// listener at 2 m (one turn every 4 s), one position per 256-frame block plus
// the 68 trailing copies of the last one that a position track carries.
//
// Cases: direct sound only; direct with reflection orders 1-2; direct with
// orders 1-4 and Doppler 100 - each with one reflection worker and with as many
// workers as the machine has hardware threads (the render thread only waits
// while they run); and a 10 s stereo clip with orders 1-4, rendered as the
// render queue does, one pass per channel, then summed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "audio/BinauralRenderer.h"
#include "core/curves/SphericalPosition.h"
#include "core/model/AudioClip.h"
#include "core/model/RenderOptionsData.h"
#include "dsp/base/Factory.h"
#include "dsp/base/IProcessor.h"
#include "dsp/base/ITaskThreadPool.h"
#include "dsp/base/TaskThreadPool.h"
#include "dsp/convolution/IFFTConvolutionProcessor.h"
#include "dsp/convolution/IOverlapAndAddProcessor.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/delay/IDelayLineProcessor.h"
#include "dsp/filters/IBiquadFilterProcessor.h"
#include "dsp/filters/IDiffuseFieldEqualizer.h"
#include "dsp/filters/IFilterBankProcessor.h"
#include "dsp/filters/ILinkwitzRileyFilterProcessor.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "dsp/filters/INearFieldFilterProcessor.h"
#include "dsp/generators/IAdditiveProcessor.h"
#include "dsp/generators/IHoldProcessor.h"
#include "dsp/generators/IPhasorProcessor.h"
#include "dsp/generators/IWaveInterpolatorProcessor.h"
#include "dsp/generators/IXFaderProcessor.h"
#include "dsp/generators/IZeroXProcessor.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/hrtf/IInterpolationProcessor.h"
#include "dsp/hrtf/ISphericalTriangulation.h"
#include "dsp/hrtf/ITriangleInterpolationProcessor.h"
#include "dsp/reverb/IRT60.h"
#include "dsp/reverb/IReverbTailIRGenerator.h"
#include "dsp/reverb/IReverbTailOnsetEstimator.h"
#include "dsp/reverb/IReverbTailProcessor.h"
#include "dsp/reverb/IReverbTailStartLevelEstimator.h"
#include "dsp/reverb/IVelvetNoiseProcessor.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "dsp/spatial/ISparseEarlyReflectionProcessor.h"
#include "dsp/spatial/IVirtualSourceProcessor.h"
#include "dsp/spatial/SparseEarlyReflectionProcessor.h"
#include "support/dsp/Signals.h"
#include "support/engine/RenderBenchInputs.h"

namespace {

namespace dsp = tk::dsp;
namespace core = tk::qel::core;
namespace audio = tk::qel::audio;

constexpr double kRate = 48000.0;
constexpr double kSeconds = 10.0;

// The library's factory, except that the reflection processor's pool gets a
// chosen number of workers.
class WorkerCountFactory final : public dsp::IFactory {
public:
    explicit WorkerCountFactory(std::size_t workers)
        : workers_(workers) {}

    std::unique_ptr<dsp::ISparseEarlyReflectionProcessor>
    createSparseReflectionProcessor(const dsp::IHrtfDatabase& database) const override {
        return std::make_unique<dsp::SparseEarlyReflectionProcessor>(database, *this);
    }
    std::unique_ptr<dsp::ITaskThreadPool> createTaskThreadPool() const override {
        return std::make_unique<dsp::TaskThreadPool>(workers_);
    }

    std::unique_ptr<dsp::IFFTConvolutionProcessor>
    createFFTConvolutionProcessor(std::size_t blockSize) const override {
        return inner_.createFFTConvolutionProcessor(blockSize);
    }
    std::unique_ptr<dsp::IReverbTailIRGenerator>
    createReverbTailIRGenerator(std::size_t channels, float sampleRate,
                                const dsp::IHrtfDatabase& database) const override {
        return inner_.createReverbTailIRGenerator(channels, sampleRate, database);
    }
    std::unique_ptr<dsp::IReverbTailOnsetEstimator>
    createReverbTailOnsetEstimator() const override {
        return inner_.createReverbTailOnsetEstimator();
    }
    std::unique_ptr<dsp::IReverbTailStartLevelEstimator>
    createReverbTailStartLevelEstimator() const override {
        return inner_.createReverbTailStartLevelEstimator();
    }
    std::unique_ptr<dsp::IReverbTailProcessor>
    createReverbTailProcessor(std::size_t channels, std::size_t blockSize,
                              float sampleRate) const override {
        return inner_.createReverbTailProcessor(channels, blockSize, sampleRate);
    }
    std::unique_ptr<dsp::IDiffuseFieldEqualizer>
    createDiffuseFieldEqualizer(const dsp::IHrtfDatabase& database,
                                std::size_t taps) const override {
        return inner_.createDiffuseFieldEqualizer(database, taps);
    }
    std::unique_ptr<dsp::IProcessor> createHannWindowProcessor() const override {
        return inner_.createHannWindowProcessor();
    }
    std::unique_ptr<dsp::IHrtfDatabase> createHrtfDatabase(dsp::HrtfPhase phase) const override {
        return inner_.createHrtfDatabase(phase);
    }
    std::unique_ptr<dsp::IVirtualSourceProcessor>
    createVirtualSourceProcessor(std::size_t blockSize) const override {
        return inner_.createVirtualSourceProcessor(blockSize);
    }
    std::unique_ptr<dsp::IBinauralVirtualSourceProcessor>
    createBinauralVirtualSourceProcessor(const dsp::IHrtfDatabase& database) const override {
        return inner_.createBinauralVirtualSourceProcessor(database);
    }
    std::unique_ptr<dsp::IVelvetNoiseProcessor>
    createVelvetNoiseProcessor(float sampleRate) const override {
        return inner_.createVelvetNoiseProcessor(sampleRate);
    }
    std::unique_ptr<dsp::IRT60> createRT60(float sampleRate) const override {
        return inner_.createRT60(sampleRate);
    }
    std::unique_ptr<dsp::IBiquadFilterProcessor>
    createBiquadFilterProcessor(dsp::BiquadType type, float sampleRate,
                                std::size_t blockSize) const override {
        return inner_.createBiquadFilterProcessor(type, sampleRate, blockSize);
    }
    std::unique_ptr<dsp::IDelayLineProcessor>
    createDelayLineProcessor(float sampleRate,
                             std::chrono::duration<double> maxDelaySeconds) const override {
        return inner_.createDelayLineProcessor(sampleRate, maxDelaySeconds);
    }
    std::unique_ptr<dsp::ILowPassProcessor>
    createLowPassProcessor(float sampleRate, std::size_t blockSize) const override {
        return inner_.createLowPassProcessor(sampleRate, blockSize);
    }
    std::unique_ptr<dsp::INearFieldFilterProcessor>
    createNearFieldFilterProcessor(float sampleRate, std::size_t blockSize) const override {
        return inner_.createNearFieldFilterProcessor(sampleRate, blockSize);
    }
    std::unique_ptr<dsp::ILinkwitzRileyFilterProcessor>
    createLinkwitzRileyFilterProcessor(float sampleRate) const override {
        return inner_.createLinkwitzRileyFilterProcessor(sampleRate);
    }
    std::unique_ptr<dsp::IFilterBankProcessor>
    createFilterBankProcessor(std::size_t bands, float sampleRate,
                              std::size_t blockSize) const override {
        return inner_.createFilterBankProcessor(bands, sampleRate, blockSize);
    }
    std::unique_ptr<dsp::IInterpolationProcessor>
    createInterpolationProcessor(std::size_t blockSize) const override {
        return inner_.createInterpolationProcessor(blockSize);
    }
    std::unique_ptr<dsp::ITriangleInterpolationProcessor>
    createTriangleInterpolationProcessor(std::size_t blockSize) const override {
        return inner_.createTriangleInterpolationProcessor(blockSize);
    }
    std::unique_ptr<dsp::ISphericalTriangulation>
    createSphericalTriangulation(const std::vector<std::array<float, 3>>& points) const override {
        return inner_.createSphericalTriangulation(points);
    }
    std::unique_ptr<dsp::ISmoothConvolutionProcessor>
    createSmoothConvolutionProcessor(std::size_t blockSize) const override {
        return inner_.createSmoothConvolutionProcessor(blockSize);
    }
    std::unique_ptr<dsp::IOverlapAndAddProcessor>
    createOverlapAndAddProcessor(std::size_t hop, std::size_t frameSize) const override {
        return inner_.createOverlapAndAddProcessor(hop, frameSize);
    }
    std::unique_ptr<dsp::IPhasorProcessor>
    createPhasorProcessor(std::size_t blockSize) const override {
        return inner_.createPhasorProcessor(blockSize);
    }
    std::unique_ptr<dsp::IHoldProcessor> createHoldProcessor(std::size_t blockSize) const override {
        return inner_.createHoldProcessor(blockSize);
    }
    std::unique_ptr<dsp::IZeroXProcessor> createZeroXProcessor(std::size_t blockSize,
                                                               std::size_t timeOut) const override {
        return inner_.createZeroXProcessor(blockSize, timeOut);
    }
    std::unique_ptr<dsp::IAdditiveProcessor>
    createAdditiveProcessor(std::size_t blockSize) const override {
        return inner_.createAdditiveProcessor(blockSize);
    }
    std::unique_ptr<dsp::IWaveInterpolatorProcessor>
    createWaveInterpolatorProcessor(std::size_t blockSize) const override {
        return inner_.createWaveInterpolatorProcessor(blockSize);
    }
    std::unique_ptr<dsp::IXFaderProcessor>
    createXFaderProcessor(float mix, std::size_t blockSize) const override {
        return inner_.createXFaderProcessor(mix, blockSize);
    }

private:
    dsp::Factory inner_;
    std::size_t workers_;
};

core::RenderOptionsData optionsFor(int mode) {
    core::RenderOptionsData o;
    o.direct = true;
    o.firstOrderReflections = mode >= 1;
    o.secondOrderReflections = mode >= 1;
    o.thirdOrderReflections = mode >= 2;
    o.fourthOrderReflections = mode >= 2;
    o.doppler = 100.0f;
    return o;
}

std::size_t workersFor(int setting) {
    return setting == 0 ? 1 : std::max(1u, std::thread::hardware_concurrency());
}

void reportRealTimeFactor(benchmark::State& state, std::size_t workers) {
    const double frames = kSeconds * kRate;
    state.SetItemsProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * frames));
    state.counters["rtf"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["workers"] = static_cast<double>(workers);
}

// Arguments: mode (0 direct only, 1 orders 1-2, 2 orders 1-4), workers (0 one,
// 1 all hardware threads).
void BM_OfflineRenderMono(benchmark::State& state) {
    const std::size_t workers = workersFor(static_cast<int>(state.range(1)));
    const WorkerCountFactory factory(workers);
    audio::BinauralRenderer renderer(factory);
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    const core::AudioClip clip({tk::dsp::test::seededNoise(frames, 1, 0.5f)}, kRate);
    const std::vector<core::SphericalPosition> track = tk::qel::test::circlingTrack(frames);
    const core::RenderOptionsData options = optionsFor(static_cast<int>(state.range(0)));
    tk::qel::test::RunToEndObserver observer;
    for (auto _ : state) {
        auto result = renderer.render(clip, track, 6.0f, 3.0f, 8.0f, 0.3f, options, observer);
        benchmark::DoNotOptimize(result);
    }
    reportRealTimeFactor(state, workers);
}
BENCHMARK(BM_OfflineRenderMono)
    ->ArgNames({"mode", "allThreads"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

// A stereo clip, orders 1-4: one pass per channel (each channel at half
// level), summed, as the render queue does.
void BM_OfflineRenderStereo(benchmark::State& state) {
    const std::size_t workers = workersFor(static_cast<int>(state.range(0)));
    const WorkerCountFactory factory(workers);
    audio::BinauralRenderer renderer(factory);
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    const core::AudioClip clip(
        {tk::dsp::test::seededNoise(frames, 2, 0.5f), tk::dsp::test::seededNoise(frames, 3, 0.5f)},
        kRate);
    const core::AudioClip firstPass = core::makeRenderPassClip(clip, 0);
    const core::AudioClip secondPass = core::makeRenderPassClip(clip, 1);
    const std::vector<core::SphericalPosition> track = tk::qel::test::circlingTrack(frames);
    std::vector<core::SphericalPosition> mirrored = track;
    for (core::SphericalPosition& p : mirrored)
        p.azimuth = std::fmod(p.azimuth + 30.0f, 360.0f);
    const core::RenderOptionsData options = optionsFor(2);
    tk::qel::test::RunToEndObserver observer;
    for (auto _ : state) {
        auto left = renderer.render(firstPass, track, 6.0f, 3.0f, 8.0f, 0.3f, options, observer);
        auto right =
            renderer.render(secondPass, mirrored, 6.0f, 3.0f, 8.0f, 0.3f, options, observer);
        auto sum = core::sumRenderPasses(*left, *right);
        benchmark::DoNotOptimize(sum);
    }
    reportRealTimeFactor(state, workers);
}
BENCHMARK(BM_OfflineRenderStereo)
    ->ArgName("allThreads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
