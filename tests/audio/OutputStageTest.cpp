/*
 * Exercises the output stages with small hand-computed blocks: conversion from the engine rate to
 * the host rate through a FIFO, master gain, mute with removal of non-finite samples, and peak
 * metering. The resampler tests push engine chunks of 256 frames and pop host blocks of other
 * sizes, checking the frame counts between the two. The gain, mute and meter tests pass raw
 * channel pointers with explicit channel and frame counts, and read the outcome from the block's
 * sample vectors or the meter. Each test builds its own stages, so no state carries over between
 * tests. Most sample comparisons are exact, because the values involved need no rounding
 * tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "audio/MasterGainProcessor.h"
#include "audio/OutputLevelMeter.h"
#include "audio/OutputMuteProcessor.h"
#include "audio/OutputResampler.h"
#include "audio/Resampler.h"
#include "core/model/errors/InvalidSampleRateException.h"
#include "dsp/base/BufferView.h"
#include "support/HostBlock.h"

namespace tk::qel::audio {
namespace {

constexpr std::size_t kOutputChunk = 256;

using Block = ::tk::qel::test::HostBlock;

// Left rises and right falls by one per frame, so a sample's value tells its frame and a shifted
// read shows up at once. With (0, 1000) left covers 0 to 255 and right 1000 down to 745; the
// ranges do not overlap, so swapped channels are caught too.
Block rampChunk(float left, float right) {
    Block block(2, kOutputChunk);
    for (std::size_t i = 0; i < kOutputChunk; ++i) {
        block.data[0][i] = left + static_cast<float>(i);
        block.data[1][i] = right - static_cast<float>(i);
    }
    return block;
}

// A default-constructed stage must work at the engine rate without any call to configure.
TEST(OutputResampler, AtTheEngineRateItIsBypassedWithoutLatencyAndAddsIntoTheHostBuffer) {
    OutputResampler stage;
    EXPECT_TRUE(stage.isBypassed());
    EXPECT_EQ(stage.getConversionLatencyInHostFrames(), 0u);
    // Only the chunk of look-ahead is reported.
    EXPECT_EQ(stage.getLatencyInHostFrames(), kOutputChunk);
    EXPECT_EQ(stage.getMaxHostBlockSize(), OutputResampler::kDefaultMaxHostBlock);
    const Block chunk = rampChunk(0.0f, 1000.0f);
    ASSERT_TRUE(stage.push(chunk.view));
    EXPECT_EQ(stage.getNumReadyFrames(), kOutputChunk);

    // The host block starts at 1 rather than 0, so a pop that overwrote instead of adding would
    // fail.
    Block host(3, 100, 1.0f);
    stage.pop(host.view);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(host.data[0][i], 1.0f + chunk.data[0][i]);
        EXPECT_EQ(host.data[1][i], 1.0f + chunk.data[1][i]);
        EXPECT_EQ(host.data[2][i],
                  1.0f + chunk.data[1][i]); // every channel past the first is right
    }
    // While bypassed, one host frame equals one engine frame, so both counts read 256 - 100 = 156.
    EXPECT_EQ(stage.getNumReadyFrames(), kOutputChunk - 100);
    EXPECT_EQ(stage.getBacklogInEngineFrames(), kOutputChunk - 100);

    // The FIFO moved on: the next pop continues at frame 100 and leaves the
    // frames it cannot fill untouched.
    Block rest(1, 200, 5.0f);
    // Only 156 of the 200 requested frames exist; the last 44 must keep their 5. A host block with
    // one channel receives the left side.
    stage.pop(rest.view);
    for (std::size_t i = 0; i < 156; ++i)
        EXPECT_EQ(rest.data[0][i], 5.0f + chunk.data[0][100 + i]);
    for (std::size_t i = 156; i < 200; ++i)
        EXPECT_EQ(rest.data[0][i], 5.0f);
    EXPECT_EQ(stage.getBacklogInEngineFrames(), 0u);
}

TEST(OutputResampler, AMonoChunkFeedsBothSides) {
    OutputResampler stage;
    Block mono(1, kOutputChunk);
    mono.data[0][3] = 0.5f;
    ASSERT_TRUE(stage.push(mono.view));
    Block host(2, kOutputChunk);
    stage.pop(host.view);
    EXPECT_EQ(host.data[0][3], 0.5f);
    EXPECT_EQ(host.data[1][3], 0.5f);
}

// Three chunks of 256 fill the 768 frames exactly, so the fourth finds no room. The refused push
// must not store part of its chunk: both counts stay at 768.
TEST(OutputResampler, APushWithoutRoomForAWholeChunkIsRefusedAndChangesNothing) {
    OutputResampler stage;
    stage.configure(48000.0, 512); // FIFO of 512 + 256 frames
    const Block chunk = rampChunk(0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stage.push(chunk.view)) << i;
    EXPECT_FALSE(stage.push(chunk.view));
    EXPECT_EQ(stage.getNumReadyFrames(), 768u);
    EXPECT_EQ(stage.getBacklogInEngineFrames(), 768u);

    // An empty push needs no room, so it succeeds even on a full FIFO, whether the block has no
    // channels or two channels of no frames.
    const Block empty(0, 0);
    EXPECT_TRUE(stage.push(empty.view));
    EXPECT_TRUE(stage.push(Block(2, 0).view));
    EXPECT_EQ(stage.getNumReadyFrames(), 768u);
}

// One configure call and the settings it must leave. The NaN row expects 48000, so expectedRate
// itself is never NaN and can be compared with ==.
struct ConfigureCase {
    double rate;
    std::uint64_t maxBlock;
    double expectedRate;
    std::uint64_t expectedMaxBlock;
};

TEST(OutputResampler, ARateThatIsNotPositiveBecomesTheEngineRateAndAMaximumOfZeroTheDefault) {
    const ConfigureCase cases[] = {
        {0.0, 512, 48000.0, 512},
        {-44100.0, 64, 48000.0, 64},
        {std::numeric_limits<double>::quiet_NaN(), 64, 48000.0, 64},
        {44100.0, 0, 44100.0, OutputResampler::kDefaultMaxHostBlock},
    };
    for (const ConfigureCase& c : cases) {
        OutputResampler stage;
        stage.configure(c.rate, c.maxBlock);
        EXPECT_EQ(stage.getHostSampleRate(), c.expectedRate) << c.rate;
        EXPECT_EQ(stage.getMaxHostBlockSize(), c.expectedMaxBlock) << c.rate;
        EXPECT_EQ(stage.isBypassed(), c.expectedRate == 48000.0);
    }
}

// The count is host * 48000 / rate, rounded. At 96000, 1 frame gives 0.5 and 5 frames give 2.5;
// rounding halves to even would return 0 and 2 instead of the expected 1 and 3.
TEST(OutputResampler, HostFramesConvertToEngineFramesRoundingHalvesAwayFromZero) {
    struct Case {
        double rate;
        std::size_t host;
        std::size_t engine;
    };
    const Case cases[] = {
        {44100.0, 441, 480},     {44100.0, 0, 0}, {44100.0, 512, 557}, // 557.27
        {96000.0, 1, 1},         {96000.0, 3, 2}, {96000.0, 5, 3},     // 0.5, 1.5, 2.5
        {48000.0, 12345, 12345},
    };
    for (const Case& c : cases) {
        OutputResampler stage;
        stage.configure(c.rate, 512);
        EXPECT_EQ(stage.toEngineFrames(c.host), c.engine) << c.rate << " " << c.host;
    }
}

// The latency is measured, not assumed: an impulse in the first engine frame
// after configure peaks at the reported host frame.
TEST(OutputResampler, AnImpulseInTheFirstEngineFrameAppearsAtTheReportedLatency) {
    for (const double rate : {44100.0, 96000.0, 22050.0}) {
        OutputResampler stage;
        stage.configure(rate, 512);
        // A separately built resampler with the same rates and chunk supplies n. The expected
        // latency is n - 1 engine frames scaled to the host rate: n = 33 at 96000 would give 32 *
        // 2 = 64 host frames.
        const std::size_t n =
            Resampler(48000.0, rate, kOutputChunk).getInputFramesBeforeFirstOutput();
        EXPECT_EQ(
            stage.getConversionLatencyInHostFrames(),
            static_cast<std::uint64_t>(std::round(static_cast<double>(n - 1) * rate / 48000.0)));

        Block impulse(2, kOutputChunk);
        impulse.data[0][0] = 1.0f;
        impulse.data[1][0] = -1.0f;
        const Block silence(2, kOutputChunk);
        std::vector<float> left;
        std::vector<float> right;
        for (int chunk = 0; chunk < 16; ++chunk) {
            ASSERT_TRUE(stage.push(chunk == 0 ? impulse.view : silence.view));
            // Each pop takes everything that is ready, so an index into the joined output is the
            // host frame counted from configure.
            Block host(2, stage.getNumReadyFrames());
            stage.pop(host.view);
            left.insert(left.end(), host.data[0].begin(), host.data[0].end());
            right.insert(right.end(), host.data[1].begin(), host.data[1].end());
        }
        const auto peak = std::max_element(left.begin(), left.end()) - left.begin();
        // The right channel carries the inverted impulse, so its minimum must fall on the same
        // frame as the left maximum.
        const auto trough = std::min_element(right.begin(), right.end()) - right.begin();
        EXPECT_EQ(static_cast<std::uint64_t>(peak), stage.getConversionLatencyInHostFrames())
            << rate;
        EXPECT_EQ(peak, trough) << rate;
    }
}

TEST(OutputResampler, ARateItCannotConvertToIsRefusedAndChangesNothing) {
    OutputResampler stage;
    stage.configure(44100.0, 512);
    // Infinity is positive, so it is not replaced by the engine rate as NaN is, but refused. The
    // rejected call also asks for a maximum of 1024, which shows that neither setting changes when
    // it throws.
    for (const double rate : {1.0e7, std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(stage.configure(rate, 1024), core::InvalidSampleRateException) << rate;
        EXPECT_EQ(stage.getHostSampleRate(), 44100.0);
        EXPECT_EQ(stage.getMaxHostBlockSize(), 512u);
    }
}

TEST(MasterGainProcessor, ScalesEveryChannelAndStartsAtUnity) {
    MasterGainProcessor gain;
    Block block(3, 4, 2.0f);
    gain.process(block.view.channels.data(), 3, 4);
    EXPECT_EQ(block.data[2][3], 2.0f);
    gain.applyGain(0.25f);
    // Only two of the three channels are passed, so the third must keep its 2 while the others
    // become 2 * 0.25 = 0.5.
    gain.process(block.view.channels.data(), 2, 4);
    EXPECT_EQ(block.data[0][0], 0.5f);
    EXPECT_EQ(block.data[1][3], 0.5f);
    EXPECT_EQ(block.data[2][0], 2.0f); // past the given channel count
}

// The comparison is strict: 0.5 itself stays audible, and so does a negative value.
TEST(OutputMuteProcessor, MutesExactlyAboveOneHalf) {
    const struct {
        float value;
        bool muted;
    } cases[] = {{0.0f, false}, {0.5f, false}, {0.51f, true}, {1.0f, true}, {-1.0f, false}};
    for (const auto& c : cases) {
        OutputMuteProcessor mute;
        mute.applyMute(c.value);
        EXPECT_EQ(mute.isMuted(), c.muted) << c.value;
        Block block(2, 8, 0.75f);
        mute.process(block.view.channels.data(), 2, 8);
        EXPECT_EQ(block.data[1][7], c.muted ? 0.0f : 0.75f) << c.value;
    }
}

// Whatever an upstream stage produced, the host receives only finite samples;
// finite ones pass unchanged, however large.
TEST(OutputMuteProcessor, ReplacesEveryNonFiniteSampleBySilence) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    OutputMuteProcessor stage;
    Block block(3, 6);
    // Each list has the six samples the block was built with, so the vectors keep their storage
    // and the view's pointers stay valid. Infinities must become 0, not the largest float, and the
    // subnormal 1e-40f must survive.
    block.data[0] = {0.5f, nan, -inf, 1.7e19f, -0.25f, inf};
    block.data[1] = {-nan, 0.0f, -0.0f, 3.4e38f, nan, 1e-40f};
    block.data[2] = {nan, nan, nan, nan, nan, nan};
    stage.process(block.view.channels.data(), 2, 6);
    EXPECT_EQ(block.data[0], (std::vector<float>{0.5f, 0.0f, 0.0f, 1.7e19f, -0.25f, 0.0f}));
    EXPECT_EQ(block.data[1], (std::vector<float>{0.0f, 0.0f, -0.0f, 3.4e38f, 0.0f, 1e-40f}));
    // NaN never compares equal to itself, hence isnan instead of a vector comparison.
    EXPECT_TRUE(std::isnan(block.data[2][0])); // past the given channel count
}

// The peak is the largest magnitude, so -0.8 reads as 0.8. Channels the meter does not hold read
// 0.
TEST(OutputLevelMeter, HoldsEachChannelsPeakOfTheLastBlock) {
    OutputLevelMeter meter;
    EXPECT_EQ(meter.getPeakLevel(0), 0.0f);
    Block block(2, 5);
    block.data[0] = {0.1f, -0.8f, 0.3f, 0.0f, 0.2f};
    block.data[1] = {0.0f, 0.05f, -0.02f, 0.0f, 0.0f};
    meter.process(block.view.channels.data(), 2, 5);
    EXPECT_EQ(meter.getPeakLevel(0), 0.8f);
    EXPECT_EQ(meter.getPeakLevel(1), 0.05f);
    EXPECT_EQ(meter.getPeakLevel(2), 0.0f);
    EXPECT_EQ(meter.getPeakLevel(99), 0.0f);

    // A mono block leaves the right peak at 0; an empty block zeroes both.
    meter.process(block.view.channels.data(), 1, 5);
    EXPECT_EQ(meter.getPeakLevel(0), 0.8f);
    EXPECT_EQ(meter.getPeakLevel(1), 0.0f);
    meter.process(block.view.channels.data(), 2, 0);
    EXPECT_EQ(meter.getPeakLevel(0), 0.0f);
}

} // namespace
} // namespace tk::qel::audio
