// Cost of the moving binaural source: one 256-frame block of direct sound for
// 1 and 64 moving sources, each fed a fresh block of noise every time (a
// block seen before would let the source skip work it cannot skip in use),
// beside OpenAL Soft rendering the same number of moving sources with its
// HRTF mixer (loopback device, 48 kHz stereo float);
// the real-time factor of a 10 s mono signal circling the listener; and the
// block's smooth convolution (one ear) beside the step-by-step formulation
// with a mixer run per input sample.
#include <benchmark/benchmark.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/base/MonoView.h"
#include "dsp/base/StereoView.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/hrtf/HrtfPhase.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/hrtf/IInterpolationProcessor.h"
#include "dsp/simd/Simd.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"
#include "support/dsp/Signals.h"

namespace {

using namespace tk::dsp;

constexpr std::size_t kBlock = 256;
constexpr float kRate = 48000.0f;

const Factory& factory() {
    static const Factory instance;
    return instance;
}

// Built once: the triangulation of the 8802 directions takes a while.
const IHrtfDatabase& database() {
    static const std::unique_ptr<IHrtfDatabase> instance =
        factory().createHrtfDatabase(HrtfPhase::MinimumPhase);
    return *instance;
}

BufferView view(std::vector<float>& samples, std::size_t begin = 0, std::size_t frames = kBlock) {
    return monoView(samples.data() + begin, frames);
}

// Seconds of CPU per second of sound and source (counter rtf_per_source).
void reportPerSource(benchmark::State& state, std::size_t sources) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kBlock * sources));
    state.counters["rtf_per_source"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kBlock * sources) / kRate,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The direction of source s in block b: spread around the listener, each
// turning a little every block.
float azimuthOf(std::size_t s, std::size_t b) {
    return std::fmod(static_cast<float>(s) * 360.0f / 64.0f + 0.5f * static_cast<float>(b), 360.0f);
}

// Noise that the sources read block after block: 4 s, far more blocks than
// sources, so that no source meets a block it or another source had just
// before (the spectra of a repeated block would be reused).
const std::vector<float>& freshNoise() {
    static const std::vector<float> noise = test::seededNoise(1 << 18, 1);
    return noise;
}

// One block of direct sound for sources that each move a little every block
// and each take the next block of fresh noise. Argument: the number of
// sources.
void BM_BinauralSourceBlock(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<IBinauralVirtualSourceProcessor>> sources;
    for (std::size_t s = 0; s < count; ++s) {
        sources.push_back(factory().createBinauralVirtualSourceProcessor(database()));
        sources.back()->setGain(1.0f);
        sources.back()->setDopplerAmount(1.0f);
    }
    std::vector<float> noise = freshNoise();
    const std::size_t noiseBlocks = noise.size() / kBlock;
    std::size_t block = 0, next = 0;
    for (auto _ : state) {
        ++block;
        for (std::size_t s = 0; s < count; ++s) {
            auto& source = *sources[s];
            source.setAzimuth(azimuthOf(s, block));
            source.setDistance(2.0f);
            source.setTargetDelaySamples(2.0f / 343.0f * kRate);
            const BufferView input = view(noise, next * kBlock);
            next = next + 1 == noiseBlocks ? 0 : next + 1;
            benchmark::DoNotOptimize(source.process(input).channels[1][kBlock - 1]);
        }
    }
    reportPerSource(state, count);
    state.SetLabel(simd::hasAvx2Fma() ? "vector FMA" : "scalar FMA");
}
BENCHMARK(BM_BinauralSourceBlock)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

// The same with OpenAL Soft: a loopback device rendering 256 frames of 48 kHz
// stereo float per call with HRTF on, each source playing a looped noise
// buffer at 2 m and moving a little every block. Argument: the number of
// sources.
void BM_OpenALSoftBlock(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) {
        state.SkipWithError("OpenAL Soft: no loopback device");
        return;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 static_cast<ALCint>(kRate),
                                 ALC_HRTF_SOFT,
                                 ALC_TRUE,
                                 ALC_MONO_SOURCES,
                                 static_cast<ALCint>(count),
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    ALCint hrtf = ALC_FALSE;
    if (context != nullptr) {
        alcMakeContextCurrent(context);
        alcGetIntegerv(device, ALC_HRTF_SOFT, 1, &hrtf);
    }
    if (context == nullptr || hrtf != ALC_TRUE) {
        state.SkipWithError("OpenAL Soft: no context with HRTF");
        if (context != nullptr) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return;
    }
    const std::vector<float> noise = test::seededNoise(48000, 1);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, noise.data(),
                 static_cast<ALsizei>(noise.size() * sizeof(float)), static_cast<ALsizei>(kRate));
    std::vector<ALuint> sources(count);
    alGenSources(static_cast<ALsizei>(count), sources.data());
    for (ALuint source : sources) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcePlay(source);
    }
    std::vector<float> out(2 * kBlock);
    std::size_t block = 0;
    for (auto _ : state) {
        ++block;
        for (std::size_t s = 0; s < count; ++s) {
            // OpenAL's azimuth runs counter-clockwise from -z (ahead).
            const float a = azimuthOf(s, block) * 0.017453292f;
            alSource3f(sources[s], AL_POSITION, 2.0f * std::sin(a), 0.0f, -2.0f * std::cos(a));
        }
        alcRenderSamplesSOFT(device, out.data(), static_cast<ALCsizei>(kBlock));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    reportPerSource(state, count);
    alDeleteSources(static_cast<ALsizei>(count), sources.data());
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
BENCHMARK(BM_OpenALSoftBlock)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

// A 10 s mono signal on a circle of 2 m around the listener, one turn every
// 4 s, rendered block by block. The counter rtf is CPU seconds per second of
// sound.
void BM_BinauralSourceTenSecondsOnACircle(benchmark::State& state) {
    const std::size_t frames = 10 * static_cast<std::size_t>(kRate);
    std::vector<float> signal = test::seededNoise(frames, 2);
    const std::size_t blocks = frames / kBlock;
    for (auto _ : state) {
        auto source = factory().createBinauralVirtualSourceProcessor(database());
        source->setGain(1.0f);
        source->setDopplerAmount(1.0f);
        for (std::size_t b = 0; b < blocks; ++b) {
            const float seconds = (static_cast<float>(b) + 0.5f) * kBlock / kRate;
            source->setAzimuth(std::fmod(90.0f * seconds, 360.0f));
            source->setElevation(10.0f * std::sin(seconds));
            source->setDistance(2.0f);
            source->setTargetDelaySamples(2.0f / 343.0f * kRate);
            benchmark::DoNotOptimize(source->process(view(signal, b * kBlock)).channels[0][0]);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * blocks * kBlock));
    state.counters["rtf"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(blocks * kBlock) / kRate,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BinauralSourceTenSecondsOnACircle)->Unit(benchmark::kMillisecond);

// The 256 x 256 smooth convolution of one ear and one block, handed its last
// response on as the source does (two responses take turns).
void BM_SmoothConvolution(benchmark::State& state) {
    auto convolution = factory().createSmoothConvolutionProcessor(kBlock);
    std::vector<float> x = test::seededNoise(kBlock, 3), first = test::seededNoise(kBlock, 4),
                       second = test::seededNoise(kBlock, 5);
    BufferView in;
    in.channels[0] = x.data();
    in.channels[1] = first.data();
    in.channels[2] = second.data();
    in.numChannels = 3;
    in.numFrames = kBlock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convolution->process(in).channels[0][kBlock]);
        std::swap(in.channels[1], in.channels[2]);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kBlock));
}
BENCHMARK(BM_SmoothConvolution)->Unit(benchmark::kMicrosecond);

// Baseline: the same result computed as written step by step, with a
// two-input mixer run for every input sample and a scalar fused multiply-add
// loop.
void BM_SmoothConvolutionPerSampleMixer(benchmark::State& state) {
    auto mixer = factory().createInterpolationProcessor(kBlock);
    std::vector<float> x = test::seededNoise(kBlock, 3), previous = test::seededNoise(kBlock, 4),
                       current = test::seededNoise(kBlock, 5);
    std::vector<float> out(2 * kBlock - 1);
    const BufferView pair = stereoView(previous.data(), current.data(), kBlock);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (std::size_t i = 0; i < kBlock; ++i) {
            mixer->setWeight(static_cast<float>(i) / static_cast<float>(kBlock - 1));
            const float* h = mixer->process(pair).channels[0];
            for (std::size_t k = 0; k < kBlock; ++k)
                out[i + k] = std::fma(x[i], h[k], out[i + k]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kBlock));
}
BENCHMARK(BM_SmoothConvolutionPerSampleMixer)->Unit(benchmark::kMicrosecond);

} // namespace
