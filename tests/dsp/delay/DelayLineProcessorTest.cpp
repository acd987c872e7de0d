/*
 * Tests a variable delay line at two levels: the processor, which takes a signal channel and a
 * channel of delays in milliseconds, and the ring buffer class, which takes delays in samples.
 * Processor output is compared with an interpolating reference in double, and runs cut into blocks
 * must equal one whole run exactly. The ring tests hold the block call against a write followed by
 * a read for each sample. Both levels also get delays that are negative, too long, infinite or
 * NaN.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/base/Factory.h"
#include "dsp/delay/FractionalDelay.h"
#include "dsp/delay/IDelayLineProcessor.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"
#include "support/dsp/ThrownMessage.h"

namespace tk::dsp {
namespace {

using namespace std::chrono_literals;
// One millisecond is 48 samples at this rate, so the 10 ms maximum used below is 480 samples.
constexpr float kRate = 48000.0f;

// Catmull-Rom over a plain history, in double: the reference delay line.
std::vector<float> referenceDelay(const std::vector<float>& x,
                                  const std::vector<float>& delaySamples, double maximum,
                                  std::size_t ringSize) {
    std::vector<float> y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        double d = delaySamples[i];
        // Infinity becomes 0, not the maximum: only finite delays are clamped. std::clamp alone
        // would turn infinity into the maximum and let NaN through.
        d = std::isfinite(d) ? std::clamp(d, 0.0, maximum) : 0.0;
        auto s = [&](long k) {
            // A tap beyond the ring repeats the oldest sample held. With a ring of 483 the largest
            // index is 482, just what a delay of 480 needs for its last tap, d0 + 2.
            k = std::min<long>(k, long(ringSize) - 1);
            const long at = long(i) - k;
            return at >= 0 ? double(x[std::size_t(at)]) : 0.0;
        };
        const long d0 = long(d);
        const double f = d - double(d0);
        // Below one sample of delay there is no newer neighbour than the current sample, so that
        // sample stands in for the tap at d0 - 1.
        const double ym1 = s(d0 < 1 ? 0 : d0 - 1), y0 = s(d0), y1 = s(d0 + 1), y2 = s(d0 + 2);
        // At f = 0 the polynomial gives y0 and at f = 1 it gives y1, so the output stays
        // continuous when a moving delay crosses a whole sample.
        y[i] = float(y0 + f * (0.5 * (y1 - ym1) + f * ((ym1 - 2.5 * y0 + 2 * y1 - 0.5 * y2) +
                                                       f * (1.5 * (y0 - y1) + 0.5 * (y2 - ym1)))));
    }
    return y;
}

// Feeds consecutive blocks to one processor, so its history carries over from call to call. The
// block lengths must not add up to more than x.size(), and ms needs a value for each sample of x
// that is used.
std::vector<float> runDelay(IDelayLineProcessor& line, const std::vector<float>& x,
                            const std::vector<float>& ms, const std::vector<std::size_t>& blocks) {
    std::vector<float> y;
    std::size_t at = 0;
    for (std::size_t n : blocks) {
        // The channel order is fixed: signal first, delay in milliseconds second.
        std::vector<std::vector<float>> in{{x.begin() + long(at), x.begin() + long(at + n)},
                                           {ms.begin() + long(at), ms.begin() + long(at + n)}};
        const auto out = test::channelOf(line.process(test::viewOf(in)));
        y.insert(y.end(), out.begin(), out.end());
        at += n;
    }
    return y;
}

TEST(DelayLineProcessor, WholeAndSplitRunsWithAMovingDelayMatchTheReference) {
    const std::size_t n = 3000;
    const auto x = test::seededNoise(n, 31);
    std::vector<float> ms(n), samples(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The sine sweeps 0.1 to 1.9 ms, or 4.8 to 91.2 samples. At i = 7, 507, 1007 and so on the
        // added 50 ms forces a jump to the 480-sample limit and back.
        ms[i] = 1.0f + 0.9f * std::sin(float(i) * 0.003f) +
                (i % 500 == 7 ? 50.0f : 0.0f); // some beyond 10 ms
        samples[i] = (kRate / 1000.0f) * ms[i];
    }
    const Factory factory;
    auto whole = factory.createDelayLineProcessor(kRate, 10ms);
    auto split = factory.createDelayLineProcessor(kRate, 10ms);
    // 480 is 10 ms in samples. The ring holds 3 more, because a read at delay 480 touches indices
    // 479 to 482.
    const auto expected = referenceDelay(x, samples, 480.0, 483);
    const auto wholeOut = runDelay(*whole, x, ms, {n});
    const auto splitOut = runDelay(*split, x, ms, test::awkwardBlocks(n));
    for (std::size_t i = 0; i < n; ++i) {
        // The reference runs in double, so it only has to be near. The two processor runs do the
        // same float arithmetic and must agree exactly, wherever the blocks are cut.
        ASSERT_NEAR(wholeOut[i], expected[i], 1e-5f) << "sample " << i;
        ASSERT_EQ(splitOut[i], wholeOut[i]) << "sample " << i;
    }
}

struct DelayCase {
    const char* name;
    float milliseconds;
    long expectedSamples; // the output is x[i - expectedSamples]
};

class WholeSampleDelays : public ::testing::TestWithParam<DelayCase> {};

TEST_P(WholeSampleDelays, ReturnTheSampleThatManySamplesAgo) {
    const DelayCase c = GetParam();
    auto line = Factory().createDelayLineProcessor(kRate, 10ms);
    const std::size_t n = 1200;
    const auto x = test::seededNoise(n, 32);
    const auto y = runDelay(*line, x, std::vector<float>(n, c.milliseconds), {n});
    for (std::size_t i = 0; i < n; ++i) {
        const long at = long(i) - c.expectedSamples;
        // Exact equality is possible because these delays are whole after conversion: 0.0625 ms *
        // 48 = 3 samples with fraction 0, which leaves only the tap y0. The signal of 1200 samples
        // outlasts the longest delay, 480.
        ASSERT_EQ(y[i], at >= 0 ? x[std::size_t(at)] : 0.0f) << c.name << " sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeSampleDelays,
    ::testing::Values(DelayCase{"zero", 0.0f, 0}, DelayCase{"3 samples", 0.0625f, 3},
                      DelayCase{"24 samples", 0.5f, 24}, DelayCase{"the maximum", 10.0f, 480},
                      DelayCase{"above the maximum", 25.0f, 480}, DelayCase{"negative", -3.0f, 0},
                      DelayCase{"infinite", std::numeric_limits<float>::infinity(), 0},
                      DelayCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(DelayLineProcessor, AFractionalDelayOfARampFallsBetweenItsSamples) {
    // Catmull-Rom interpolation reproduces straight lines exactly.
    auto line = Factory().createDelayLineProcessor(kRate, 1ms);
    std::vector<float> ramp(64);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0.25f * float(i);
    // The delay is 2.25 samples once converted back from milliseconds. At i = 8 the expected
    // output is 0.25 * (8 - 2.25) = 1.4375.
    const auto y = runDelay(*line, ramp, std::vector<float>(64, 2.25f / 48.0f), {64});
    // The first outputs are skipped because their taps, up to 4 samples back, still reach the
    // silence before the ramp, where the signal is no straight line.
    for (std::size_t i = 8; i < y.size(); ++i)
        ASSERT_NEAR(y[i], 0.25f * (float(i) - 2.25f), 1e-5f) << i;
}

TEST(DelayLineProcessor, RefusesAnInvalidMaximumAndAViewWithoutTheDelayChannel) {
    const Factory factory;
    for (double seconds :
         {-0.1, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(
            factory.createDelayLineProcessor(kRate, std::chrono::duration<double>(seconds)),
            DspException)
            << seconds;
    auto line = factory.createDelayLineProcessor(kRate, 1ms);
    std::vector<float> signal(8, 1.0f);
    EXPECT_EQ(test::thrownMessage([&] { line->process(test::viewOf(signal)); }),
              "DelayLineProcessor requires two channels (signal and delay in milliseconds)");
}

// Delays that exercise every branch of a read: whole and fractional, 0 and
// -0, the last one whose taps are not capped (size - 3), beyond it, beyond the
// ring, negative, infinite and NaN.
std::vector<float> awkwardDelays(std::size_t n, std::size_t ringSize) {
    const float size = float(ringSize);
    const float special[] = {0.0f,
                             -0.0f,
                             1.0f,
                             0.5f,
                             size - 3.0f,
                             size - 2.5f,
                             size - 1.0f,
                             size,
                             2.0f * size,
                             -2.0f,
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    const auto noise = test::seededNoise(n, 33);
    std::vector<float> d(n);
    // Each seventh sample takes the next special value, so the 12 of them recur after 84 samples.
    // The rest scale noise so that -1 maps to 0 and 1 to size - 3; for a ring of 1 that bound is
    // -2, which gives negative delays as well.
    for (std::size_t i = 0; i < n; ++i)
        d[i] = i % 7 == 3 ? special[(i / 7) % std::size(special)]
                          : (0.5f + 0.5f * noise[i]) * (size - 3.0f);
    return d;
}

// Delays as a moving source has them: stretches of one delay (below one
// sample, whole, fractional, the last uncapped one) and slow glides, so that
// groups of samples share their whole delay, also where the ring wraps.
std::vector<float> glidingDelays(std::size_t n, std::size_t ringSize) {
    const float top = float(ringSize) - 3.0f;
    std::vector<float> d(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i % 500);
        // A run of 2500 samples passes through each of the five stretches once.
        switch ((i / 500) % 5) {
        case 0:
            d[i] = 0.4f;
            break;
        case 1:
            d[i] = std::min(top, 2.0f);
            break;
        case 2:
            // Rising by 0.004 a sample, the delay keeps the same whole part for about 250 samples.
            // The falling glide below moves five times faster and stops at 0 for small rings.
            d[i] = std::min(top, 0.7f + 0.004f * t);
            break;
        case 3:
            d[i] = top;
            break;
        default:
            d[i] = std::max(0.0f, top - 0.02f * t);
            break;
        }
    }
    return d;
}

// Short awkward blocks, and long ones that a call writes and reads in
// several parts.
TEST(FractionalDelay, BlockWritesAndReadsEqualSampleBySampleOnesBitForBit) {
    const std::size_t n = 2500;
    // The lengths must add up to n = 2500, or the tail of y would stay unwritten and be compared
    // as zeros.
    const std::vector<std::size_t> longBlocks = {600, 1, 700, 1199};
    for (std::size_t ringSize : {1u, 3u, 4u, 70u, 483u})
        for (bool gliding : {false, true})
            for (const auto& counts : {test::awkwardBlocks(n), longBlocks}) {
                const auto x = test::seededNoise(n, 34);
                const auto d = gliding ? glidingDelays(n, ringSize) : awkwardDelays(n, ringSize);
                FractionalDelay single(ringSize);
                FractionalDelay blocks(ringSize);
                std::vector<float> y(n);
                std::size_t at = 0;
                for (std::size_t count : counts) {
                    blocks.writeAndRead(x.data() + at, d.data() + at, y.data() + at, count);
                    at += count;
                }
                for (std::size_t i = 0; i < n; ++i) {
                    // The sample is written before the read, so a delay of 0 returns the sample
                    // just written. The block call has to keep this order for each sample.
                    single.write(x[i]);
                    const float expected = single.read(d[i]);
                    // ASSERT_EQ treats 0 and -0 as equal, so the sign is compared separately to
                    // make the match bit for bit.
                    ASSERT_EQ(std::signbit(y[i]), std::signbit(expected))
                        << "ring " << ringSize << " sample " << i;
                    ASSERT_EQ(y[i], expected)
                        << "ring " << ringSize << " sample " << i << " delay " << d[i];
                }
                // One more read after the run shows that both rings also ended with the same
                // contents and position, not just the same output.
                EXPECT_EQ(blocks.read(2.5f), single.read(2.5f)) << "ring " << ringSize;
            }
}

TEST(FractionalDelay, AnEmptyRingReadsZeroAndLongDelaysReadTheOldestSample) {
    FractionalDelay empty(0);
    empty.write(1.0f);
    EXPECT_EQ(empty.read(0.0f), 0.0f);

    FractionalDelay ring(4);
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
        ring.write(v); // keeps 2, 3, 4, 5
    EXPECT_EQ(ring.read(0.0f), 5.0f);
    EXPECT_EQ(ring.read(3.0f), 2.0f);
    // 1e30 is far beyond the range of a 64-bit integer, so the limit has to apply before the delay
    // is converted to an index.
    EXPECT_EQ(ring.read(1e30f), 2.0f);
    EXPECT_EQ(ring.read(-1.0f), 5.0f);
}

} // namespace
} // namespace tk::dsp
