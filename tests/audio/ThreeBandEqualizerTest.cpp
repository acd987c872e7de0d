#include "audio/ThreeBandEqualizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "EqualizerReference.h"
#include "dsp/base/BufferView.h"
#include "support/TestSeed.h"

namespace tk::qel::audio {
namespace {

constexpr std::size_t kEqualizerChunk = 256;
constexpr std::size_t kLanes = ThreeBandEqualizer::kMaxChannels;

using Gains = test::EqualizerGains;
using ReferenceChain = test::EqualizerReference;

constexpr Gains kFlat{1.0f, 1.0f, 1.0f};

void setGains(ThreeBandEqualizer& equalizer, const Gains& gains) {
    equalizer.setLowGain(gains.low);
    equalizer.setMidGain(gains.mid);
    equalizer.setHighGain(gains.high);
}

// An equaliser beside one reference chain per channel, fed the same seeded
// noise of amplitude 0.5.
class Bench {
public:
    Bench(float rate, std::uint32_t seed)
        : equalizer(rate)
        , references_{ReferenceChain(rate), ReferenceChain(rate), ReferenceChain(rate),
                      ReferenceChain(rate)}
        , rng_(seed) {}

    void setAllGains(const Gains& gains) {
        setGains(equalizer, gains);
        for (auto& reference : references_)
            reference.setGains(gains);
    }

    // One block of `frames` on the first `channels` channels: the input, the
    // equaliser's output and the references' output, per channel.
    struct Block {
        std::vector<std::vector<float>> input, output, expected;
    };

    Block run(std::size_t frames, std::size_t channels) {
        std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
        Block block;
        dsp::BufferView view;
        view.numChannels = channels;
        view.numFrames = frames;
        block.input.resize(channels);
        block.output.resize(channels);
        for (std::size_t c = 0; c < channels; ++c) {
            block.input[c].resize(frames);
            for (float& s : block.input[c])
                s = sample(rng_);
            block.output[c] = block.input[c];
            view.channels[c] = block.output[c].data();
            block.expected.push_back(references_[c].process(block.input[c]));
        }
        equalizer.processInPlace(view);
        return block;
    }

    ThreeBandEqualizer equalizer;

private:
    std::array<ReferenceChain, kLanes> references_;
    std::mt19937 rng_;
};

float largestDifference(const std::vector<std::vector<float>>& a,
                        const std::vector<std::vector<float>>& b) {
    float largest = 0.0f;
    for (std::size_t c = 0; c < a.size(); ++c)
        for (std::size_t i = 0; i < a[c].size(); ++i)
            largest = std::max(largest, std::fabs(a[c][i] - b[c][i]));
    return largest;
}

// The flat reference chains are the identity only up to their rounding, which
// their low-frequency poles amplify: measured up to 3.2e-5 for noise of
// amplitude 0.5 (at 96 kHz). A click from a lost, stale or cleared filter
// memory, or from a bypass that starts too early, is of the order of the
// equaliser's effect on the signal: measured 0.08 to 1.3 in these tests.
constexpr float kFlatRounding = 1e-4f;

// Block lengths that cross the equaliser's internal pieces and its four-frame
// groups, and the one- and two-frame blocks.
const std::vector<std::size_t> kAwkwardBlocks{256, 1, 2, 3, 63, 64, 65, 130, 7, 256, 5};

struct SettingCase {
    float rate;
    Gains gains;
};

class NonFlatSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(NonFlatSettings, EveryChannelGivesTheSamplesOfAChainOfThreeBiquadsToTheBit) {
    const SettingCase setting = GetParam();
    Bench bench(setting.rate, qel::test::testSeed(11));
    bench.setAllGains(setting.gains);
    for (std::size_t round = 0; round < 2; ++round) {
        for (const std::size_t frames : kAwkwardBlocks) {
            const Bench::Block block = bench.run(frames, kLanes);
            for (std::size_t c = 0; c < kLanes; ++c)
                for (std::size_t i = 0; i < frames; ++i)
                    ASSERT_EQ(block.output[c][i], block.expected[c][i])
                        << "channel " << c << " frame " << i;
        }
    }
    EXPECT_FALSE(bench.equalizer.isBypassed());
}

INSTANTIATE_TEST_SUITE_P(RatesAndGains, NonFlatSettings,
                         ::testing::Values(SettingCase{48000.0f, {2.0f, 1.0f, 1.0f}},
                                           SettingCase{48000.0f, {1.0f, 0.5f, 1.0f}},
                                           SettingCase{48000.0f, {1.0f, 1.0f, 3.0f}},
                                           SettingCase{48000.0f, {1.5f, 0.7f, 1.2f}},
                                           SettingCase{48000.0f, {0.0f, 0.0f, 0.0f}},
                                           SettingCase{48000.0f, {1.0f, 1.0f, 1.0001f}},
                                           SettingCase{44100.0f, {1.5f, 0.7f, 1.2f}},
                                           SettingCase{96000.0f, {0.25f, 4.0f, 0.5f}},
                                           SettingCase{8000.0f, {1.5f, 0.7f, 1.2f}}));

TEST(ThreeBandEqualizer, AFlatEqualiserLeavesEveryChannelCountUntouched) {
    for (std::size_t channels = 1; channels <= kLanes; ++channels) {
        Bench bench(48000.0f, qel::test::testSeed(12));
        EXPECT_TRUE(bench.equalizer.isBypassed());
        for (const std::size_t frames : kAwkwardBlocks) {
            const Bench::Block block = bench.run(frames, channels);
            ASSERT_EQ(block.output, block.input) << channels << " channels, block of " << frames;
        }
    }
}

TEST(ThreeBandEqualizer, AGainChangeAfterALongBypassContinuesLikeFiltersThatNeverStopped) {
    // The references filter all along, flat and then not; the equaliser is
    // bypassed first, so its memory must have followed the input for the
    // change to sound the same.
    for (const Gains& next :
         {Gains{2.0f, 0.5f, 1.5f}, Gains{1.0f, 1.0f, 0.25f}, Gains{4.0f, 1.0f, 1.0f}}) {
        Bench bench(48000.0f, qel::test::testSeed(13));
        for (std::size_t chunk = 0; chunk < 40; ++chunk)
            bench.run(chunk % 3 == 0 ? 100 : kEqualizerChunk, kLanes);
        ASSERT_TRUE(bench.equalizer.isBypassed());
        bench.setAllGains(next);
        EXPECT_FALSE(bench.equalizer.isBypassed());
        for (std::size_t chunk = 0; chunk < 20; ++chunk) {
            const Bench::Block block = bench.run(kEqualizerChunk, kLanes);
            ASSERT_LE(largestDifference(block.output, block.expected), kFlatRounding)
                << "chunk " << chunk;
            ASSERT_NE(block.output, block.input);
        }
    }
}

TEST(ThreeBandEqualizer, ReturningToFlatFiltersOnUntilTheOldSettingHasDiedAwayAndThenBypasses) {
    for (const float rate : {44100.0f, 48000.0f, 96000.0f}) {
        Bench bench(rate, qel::test::testSeed(14));
        bench.setAllGains({3.0f, 0.3f, 2.0f});
        for (std::size_t chunk = 0; chunk < 10; ++chunk)
            bench.run(kEqualizerChunk, kLanes);
        bench.setAllGains(kFlat);

        // The old setting's memory decays through the flat filters (the
        // slowest pole, the low shelf's, takes about 1200 frames at 48 kHz to
        // decay by 1e-12), then the bypass takes over without a step.
        std::size_t framesUntilBypass = 0;
        for (std::size_t chunk = 0; chunk < 60; ++chunk) {
            const bool bypassed = bench.equalizer.isBypassed();
            const Bench::Block block = bench.run(kEqualizerChunk, kLanes);
            ASSERT_LE(largestDifference(block.output, block.expected), kFlatRounding)
                << rate << " Hz, chunk " << chunk;
            if (bypassed)
                ASSERT_EQ(block.output, block.input);
            else
                framesUntilBypass += kEqualizerChunk;
        }
        EXPECT_TRUE(bench.equalizer.isBypassed());
        EXPECT_GE(framesUntilBypass, static_cast<std::size_t>(0.02f * rate)) << rate << " Hz";
        EXPECT_LE(framesUntilBypass, static_cast<std::size_t>(0.04f * rate) + kEqualizerChunk)
            << rate << " Hz";
    }
}

TEST(ThreeBandEqualizer, ChannelsPastTheViewKeepTheirMemoryUntilTheyReturn) {
    // The references of channels 2 and 3 skip the blocks that leave those
    // channels out, filtering or bypassed.
    for (const Gains& gains : {Gains{1.5f, 0.7f, 1.2f}, kFlat}) {
        Bench bench(48000.0f, qel::test::testSeed(15));
        bench.setAllGains(gains);
        bench.run(kEqualizerChunk, 4);
        bench.run(kEqualizerChunk, 2);
        bench.run(77, 3);
        if (gains.low == 1.0f)
            bench.setAllGains({0.5f, 2.0f, 1.0f}); // resume after the bypass
        for (std::size_t chunk = 0; chunk < 4; ++chunk) {
            const Bench::Block block = bench.run(kEqualizerChunk, 4);
            if (gains.low == 1.0f) {
                ASSERT_LE(largestDifference(block.output, block.expected), kFlatRounding);
            } else {
                ASSERT_EQ(block.output, block.expected);
            }
        }
    }
}

TEST(ThreeBandEqualizer, PrepareClearsTheMemoryAndKeepsTheGainsForTheNewRate) {
    const Gains gains{1.5f, 0.7f, 1.2f};
    Bench used(48000.0f, qel::test::testSeed(16));
    used.setAllGains(gains);
    for (std::size_t chunk = 0; chunk < 5; ++chunk)
        used.run(kEqualizerChunk, kLanes);
    used.equalizer.prepare(44100.0f);

    Bench fresh(44100.0f, qel::test::testSeed(16));
    fresh.setAllGains(gains);
    for (std::size_t chunk = 0; chunk < 3; ++chunk) {
        const Bench::Block block = fresh.run(kEqualizerChunk, kLanes);
        std::vector<std::vector<float>> output = block.input;
        dsp::BufferView view;
        for (std::size_t c = 0; c < kLanes; ++c)
            view.channels[c] = output[c].data();
        view.numChannels = kLanes;
        view.numFrames = kEqualizerChunk;
        used.equalizer.processInPlace(view);
        ASSERT_EQ(output, block.output);
        ASSERT_EQ(output, block.expected);
    }
}

} // namespace
} // namespace tk::qel::audio
