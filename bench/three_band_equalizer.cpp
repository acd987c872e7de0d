// A player's equaliser over one 256-frame chunk of its four channels (main and
// send, left and right): the four-lane ThreeBandEqualizer, non-flat and flat
// (bypassed), beside the chain of three BiquadFilterProcessor per channel that
// it replaces (same samples to the bit).
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "audio/ThreeBandEqualizer.h"
#include "dsp/base/BufferView.h"
#include "dsp/base/MonoView.h"
#include "dsp/filters/BiquadFilterProcessor.h"
#include "dsp/filters/BiquadType.h"

namespace {

using namespace tk;

constexpr float kRate = 48000.0f;
constexpr std::size_t kChunk = 256;
constexpr std::size_t kChannels = 4;

// Four channels of noise; restore() copies the original back, so that a
// chunk filtered in place over and over does not drift into overflow or
// denormal numbers. Both benchmarks pay for that copy.
struct Chunk {
    Chunk() {
        unsigned state = 7;
        for (auto& channel : samples) {
            channel.resize(kChunk);
            for (float& s : channel) {
                state = state * 1664525u + 1013904223u;
                s = 0.05f * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
            }
        }
        original = samples;
        for (std::size_t c = 0; c < kChannels; ++c)
            view.channels[c] = samples[c].data();
        view.numChannels = kChannels;
        view.numFrames = kChunk;
    }
    void restore() { samples = original; }
    std::array<std::vector<float>, kChannels> original;
    std::array<std::vector<float>, kChannels> samples;
    dsp::BufferView view;
};

void BM_ThreeBandEqualizerFourChannels(benchmark::State& state) {
    const bool flat = state.range(0) != 0;
    qel::audio::ThreeBandEqualizer equalizer(kRate);
    if (!flat) {
        equalizer.setLowGain(1.5f);
        equalizer.setMidGain(0.7f);
        equalizer.setHighGain(1.2f);
    }
    Chunk chunk;
    for (auto _ : state) {
        chunk.restore();
        equalizer.processInPlace(chunk.view);
        benchmark::DoNotOptimize(chunk.samples[0].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kChunk * kChannels);
}
BENCHMARK(BM_ThreeBandEqualizerFourChannels)->ArgName("flat")->Arg(0)->Arg(1);

// Baseline: three biquads per channel, each copying into its own buffer.
void BM_BiquadChainsFourChannels(benchmark::State& state) {
    std::vector<std::unique_ptr<dsp::BiquadFilterProcessor>> chain;
    for (std::size_t c = 0; c < kChannels; ++c) {
        auto low =
            std::make_unique<dsp::BiquadFilterProcessor>(dsp::BiquadType::LowShelf, kRate, kChunk);
        auto mid =
            std::make_unique<dsp::BiquadFilterProcessor>(dsp::BiquadType::Peak, kRate, kChunk);
        auto high =
            std::make_unique<dsp::BiquadFilterProcessor>(dsp::BiquadType::HighShelf, kRate, kChunk);
        low->setCutoff(250.0f);
        low->setGain(1.5f);
        mid->setCutoff(1000.0f);
        mid->setQ(0.9f);
        mid->setGain(0.7f);
        high->setCutoff(4000.0f);
        high->setGain(1.2f);
        chain.push_back(std::move(low));
        chain.push_back(std::move(mid));
        chain.push_back(std::move(high));
    }
    Chunk chunk;
    for (auto _ : state) {
        chunk.restore();
        for (std::size_t c = 0; c < kChannels; ++c) {
            dsp::BufferView one = dsp::monoView(chunk.samples[c].data(), kChunk);
            const dsp::BufferView out =
                chain[3 * c + 2]->process(chain[3 * c + 1]->process(chain[3 * c]->process(one)));
            benchmark::DoNotOptimize(out.channels[0]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kChunk * kChannels);
}
BENCHMARK(BM_BiquadChainsFourChannels);

} // namespace
