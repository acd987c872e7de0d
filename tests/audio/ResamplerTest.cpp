/*
 * Drives known signals through the streaming Resampler and through the one-shot functions
 * resampleChannel and resampleClip, then measures what comes out. The streaming tests feed blocks
 * through stream(), which collects the output of successive process() calls. An impulse is then
 * located by its largest sample, and a sine is measured by a least-squares fit of level, phase and
 * residual. The streaming tests run at several destination rates from a 48000 Hz source and check
 * latency, frame counts and restarts. The one-shot tests check rounded length, alignment with the
 * input and that the end of the sound is kept.
 */
#include "audio/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "audio/ClipConversion.h"
#include "core/model/errors/InvalidSampleRateException.h"
#include "core/model/errors/OutOfRangeException.h"
#include "core/platform/WorkStopScope.h"
#include "support/dsp/Signals.h"

namespace tk::qel::audio {
namespace {

// Block size given to the resamplers under test. process() refuses a longer input block, so
// stream() must not be called with a larger block for a resampler built with this size.
constexpr std::size_t kResamplerBlock = 256;

// Least-squares fit of a * sin(w n) + b * cos(w n) (+ residual) over a window;
// w in radians per sample.
struct SineFit {
    // Level of the fitted sine, the square root of a squared plus b squared, so it does not depend
    // on the phase.
    double amplitude = 0.0;
    double phase = 0.0; // of sin(w n + phase)
    // Root mean square of what the fitted sine leaves over: noise, distortion and components at
    // other frequencies all end up here.
    double residualRms = 0.0;
};

// Solves the two normal equations of the fit by Cramer's rule. The window [begin, end) should span
// a good part of a period, and w must not be a multiple of pi: there the sine column vanishes and
// det becomes zero.
SineFit fitSine(const std::vector<float>& x, std::size_t begin, std::size_t end, double w) {
    double ss = 0.0, sc = 0.0, cc = 0.0, xs = 0.0, xc = 0.0;
    for (std::size_t n = begin; n < end; ++n) {
        // n counts from the start of x, not from begin, so the fitted phase refers to frame 0
        // wherever the window lies. The timing check of the one-shot conversion relies on this.
        const double s = std::sin(w * static_cast<double>(n));
        const double c = std::cos(w * static_cast<double>(n));
        ss += s * s;
        sc += s * c;
        cc += c * c;
        xs += x[n] * s;
        xc += x[n] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / det;
    const double b = (xc * ss - xs * sc) / det;
    double residual = 0.0;
    for (std::size_t n = begin; n < end; ++n) {
        const double e = x[n] - (a * std::sin(w * static_cast<double>(n)) +
                                 b * std::cos(w * static_cast<double>(n)));
        residual += e * e;
    }
    // a sin(t) + b cos(t) equals A sin(t + p) with a = A cos(p) and b = A sin(p), hence hypot for
    // the level and atan2(b, a) for the phase.
    return {std::hypot(a, b), std::atan2(b, a),
            std::sqrt(residual / static_cast<double>(end - begin))};
}

// Feeds `input` through the resampler in blocks of `block` frames and
// returns everything that came out.
std::vector<float> stream(Resampler& resampler, const std::vector<float>& input,
                          std::size_t block = kResamplerBlock) {
    std::vector<float> out;
    // One scratch buffer of the maximum output size serves every call, since process() throws when
    // given less room than getMaxOutputFrames().
    std::vector<float> scratch(resampler.getMaxOutputFrames());
    for (std::size_t i = 0; i < input.size(); i += block) {
        // The last block may be short: 48000 frames in blocks of 256 make 187 full blocks and one
        // of 128. Nothing is flushed afterwards, so input still inside the converter does not
        // appear in the result.
        const std::size_t n = std::min(block, input.size() - i);
        const std::size_t got =
            resampler.process(input.data() + i, n, scratch.data(), scratch.size());
        out.insert(out.end(), scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return out;
}

// Compares absolute values, so a negative peak counts as well. Equal peaks give the first one, and
// an empty vector gives 0, which is then no valid index.
std::size_t largestMagnitudeIndex(const std::vector<float>& x) {
    return static_cast<std::size_t>(
        std::max_element(x.begin(), x.end(),
                         [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
        x.begin());
}

TEST(ResamplerTest, ConstructionRejectsNonPositiveRatesBeforeLookingAtTheBlockSize) {
    struct Case {
        double source;
        double destination;
        std::size_t block;
    };
    // Two cases pair a bad rate with block size 0: the rate message must win, which fixes the
    // order of the checks. NaN compares false with everything, so a plain "rate <= 0" test would
    // let it through.
    const Case rateCases[] = {
        {0.0, 48000.0, 256}, {48000.0, -1.0, 0}, {-44100.0, 48000.0, 0}, {48000.0, NAN, 256}};
    for (const Case& c : rateCases) {
        try {
            Resampler r(c.source, c.destination, c.block);
            ADD_FAILURE() << c.source << " -> " << c.destination;
        } catch (const core::InvalidSampleRateException& e) {
            EXPECT_STREQ(e.what(), "Resampler sample rates must be positive");
        }
    }
    try {
        Resampler r(48000.0, 44100.0, 0);
        ADD_FAILURE();
    } catch (const core::OutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "Resampler block size must not be zero");
    }
}

TEST(ResamplerTest, EqualRatesBypassTheConverterAndCopy) {
    Resampler r(48000.0, 48000.0, kResamplerBlock);
    EXPECT_TRUE(r.isBypassed());
    EXPECT_EQ(r.getInputFramesBeforeFirstOutput(), 0u);
    EXPECT_EQ(r.getMaxOutputFrames(), kResamplerBlock);
    const std::vector<float> in = dsp::test::sine(kResamplerBlock, 1000.0, 48000.0, 0.5f);
    // The fill value -7 lies outside the sine's range, so an untouched frame can be told from a
    // written one. After 100 frames, out[100] must still hold it.
    std::vector<float> out(kResamplerBlock, -7.0f);
    EXPECT_EQ(r.process(in.data(), 100, out.data(), out.size()), 100u);
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 100, out.begin()));
    EXPECT_EQ(out[100], -7.0f);
}

TEST(ResamplerTest, ProcessRejectsOversizedBlocksAndUndersizedOutputs) {
    // Equal rates take the bypass and 44100 takes the converter; both paths must enforce the same
    // limits with the same messages.
    for (double destination : {48000.0, 44100.0}) {
        Resampler r(48000.0, destination, kResamplerBlock);
        std::vector<float> in(kResamplerBlock + 1, 0.0f);
        // The spare room makes the oversized input the only thing wrong with the first call.
        std::vector<float> out(r.getMaxOutputFrames() + 8);
        try {
            r.process(in.data(), kResamplerBlock + 1, out.data(), out.size());
            ADD_FAILURE() << destination;
        } catch (const core::OutOfRangeException& e) {
            EXPECT_STREQ(e.what(), "Resampler input block exceeds the configured block size");
        }
        try {
            r.process(in.data(), kResamplerBlock, out.data(), r.getMaxOutputFrames() - 1);
            ADD_FAILURE() << destination;
        } catch (const core::OutOfRangeException& e) {
            EXPECT_STREQ(e.what(), "Resampler output buffer is smaller than getMaxOutputFrames()");
        }
        // An empty block is answered with 0 even though the output capacity of 0 is below the
        // maximum, so this case has to be settled before the capacity check. It also shows that
        // the resampler still answers after the two refused calls.
        EXPECT_EQ(r.process(in.data(), 0, out.data(), 0), 0u);
    }
}

class ResamplerRateTest : public ::testing::TestWithParam<double> {};

INSTANTIATE_TEST_SUITE_P(HostRates, ResamplerRateTest,
                         ::testing::Values(44100.0, 96000.0, 88200.0, 22050.0, 192000.0));

TEST_P(ResamplerRateTest, AnImpulseAfterPrimingComesOutAtTheReportedLatency) {
    const double host = GetParam();
    Resampler r(48000.0, host, kResamplerBlock);
    const std::size_t n = r.getInputFramesBeforeFirstOutput();
    // With n = 1 the priming below would be empty and the test would show nothing about the
    // latency.
    ASSERT_GE(n, 2u);
    // Priming with n - 1 zeros, as the engine's output stage does, gives
    // nothing at all; the signal that follows appears after the latency.
    const std::vector<float> priming = stream(r, std::vector<float>(n - 1, 0.0f));
    EXPECT_TRUE(priming.empty());
    // The zeros after the impulse push it through the converter; the length grows with the lead so
    // that the peak comes out at each of the rates.
    std::vector<float> in(8 * n + 4096, 0.0f);
    in[0] = 1.0f;
    const std::vector<float> out = stream(r, in);
    // The n - 1 priming frames, counted at the destination rate, are the delay. A lead of 100
    // frames would give 200 output frames at 96000 Hz and 92 at 44100 Hz (91.875 rounded).
    const double latency = std::round(static_cast<double>(n - 1) * host / 48000.0);
    EXPECT_NEAR(static_cast<double>(largestMagnitudeIndex(out)), latency, 1.0) << host;
    // A unit impulse keeps its energy: when downsampling it spreads to a peak
    // of about destination / source, less a sub-frame offset's loss.
    EXPECT_GT(std::fabs(out[largestMagnitudeIndex(out)]), 0.5 * std::min(1.0, host / 48000.0));
}

TEST_P(ResamplerRateTest, OutputFlowsSteadilyForAnyBlockPattern) {
    // After T input frames exactly ceil((T - lead) * ratio) frames have come
    // out, whatever the block sizes, and no call exceeds the maximum.
    const double host = GetParam();
    Resampler r(48000.0, host, kResamplerBlock);
    const std::size_t lead = r.getInputFramesBeforeFirstOutput() - 1;
    // A fixed seed repeats the same block pattern on each run, so a failing call number can be
    // reproduced.
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::size_t> blockSize(1, kResamplerBlock);
    std::vector<float> in(kResamplerBlock, 0.25f);
    std::vector<float> out(r.getMaxOutputFrames());
    std::uint64_t fed = 0;
    std::uint64_t produced = 0;
    for (int call = 0; call < 3000; ++call) {
        // Even calls use the full block, which exercises the output maximum; odd calls use 1 to
        // 256 frames, so block boundaries fall at varying fractional output positions.
        const std::size_t frames = call % 2 == 0 ? kResamplerBlock : blockSize(random);
        const std::size_t got = r.process(in.data(), frames, out.data(), out.size());
        fed += frames;
        produced += got;
        ASSERT_LE(got, r.getMaxOutputFrames());
        // The subtraction is unsigned, so it must wait until fed exceeds lead. The 1e-9 keeps
        // rounding noise from lifting a whole number to the next one: 160 frames at 44100 Hz are
        // due exactly 147, not 148.
        const double due =
            fed > lead ? std::ceil(static_cast<double>(fed - lead) * host / 48000.0 - 1e-9) : 0.0;
        ASSERT_EQ(static_cast<double>(produced), due) << "call " << call << " at " << host;
    }
}

TEST_P(ResamplerRateTest, ASineKeepsItsLevelAndFrequencyThroughTheStream) {
    const double host = GetParam();
    Resampler r(48000.0, host, kResamplerBlock);
    // Keeps the tone well below half of the destination rate. At the rates listed here 997 Hz is
    // the smaller value, as even 22050 / 5 is 4410.
    const double frequency = std::min(997.0, host / 5.0);
    const std::vector<float> out = stream(r, dsp::test::sine(48000, frequency, 48000.0, 0.5f));
    ASSERT_GT(out.size(), static_cast<std::size_t>(host / 2));
    // Only the middle half is fitted, away from the filter's start and the cut end. The angular
    // frequency is taken at the host rate because the output frames are counted there.
    const SineFit fit =
        fitSine(out, out.size() / 4, out.size() * 3 / 4, 2.0 * std::numbers::pi * frequency / host);
    EXPECT_NEAR(fit.amplitude, 0.5, 0.5 * 0.002) << host;
    EXPECT_LT(fit.residualRms, 1e-4) << host;
}

// After a converter streamed a signal: reset() forgets it (what follows is
// the fresh converter's output within rounding), renew() starts again as a
// fresh converter, bit for bit.
TEST_P(ResamplerRateTest, ResetAndRenewForgetTheSignalSoFar) {
    struct Case {
        const char* name;
        // A pointer to member function lets one loop run both ways of restarting.
        void (Resampler::*restart)();
        float tolerance;
    };
    // A tolerance of 0 asks for equal samples after renew(), while reset() may differ by rounding.
    const Case cases[] = {{"reset", &Resampler::reset, 1e-5f}, {"renew", &Resampler::renew, 0.0f}};
    const double host = GetParam();
    for (const Case& c : cases) {
        Resampler fresh(48000.0, host, kResamplerBlock);
        Resampler used(48000.0, host, kResamplerBlock);
        stream(used, dsp::test::sine(20000, 3000.0, 48000.0, 0.9f));
        (used.*c.restart)();
        EXPECT_EQ(used.getInputFramesBeforeFirstOutput(), fresh.getInputFramesBeforeFirstOutput());
        const std::vector<float> in = dsp::test::sine(
            4 * fresh.getInputFramesBeforeFirstOutput() + 2048, 440.0, 48000.0, 0.5f);
        const std::vector<float> expected = stream(fresh, in);
        const std::vector<float> actual = stream(used, in);
        // Equal lengths show that the restart also brought back the lead and the fractional
        // position, and they keep the index below valid for both vectors.
        ASSERT_EQ(actual.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(actual[i], expected[i], c.tolerance) << c.name << " " << i;
    }
}

TEST(ClipConversionTest, TheOutputLengthIsTheRoundedScaledLength) {
    struct Case {
        std::size_t frames;
        double source;
        double destination;
        std::size_t expected;
    };
    // Halves round up: 3 frames at half the rate are 1.5 and give 2, and 12345 give 6172.5 and so
    // 6173. A single frame scaled to 0.46 gives an empty result, and 1000 frames scaled to 1088.4
    // give 1088.
    const Case cases[] = {
        {44100, 44100.0, 48000.0, 48000}, {3, 96000.0, 48000.0, 2},       {1, 96000.0, 44100.0, 0},
        {12345, 96000.0, 48000.0, 6173},  {1000, 44100.0, 48000.0, 1088}, {7, 48000.0, 48000.0, 7},
        {0, 44100.0, 48000.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            resampleChannel(std::vector<float>(c.frames, 0.1f), c.source, c.destination).size(),
            c.expected)
            << c.frames << " at " << c.source << " -> " << c.destination;
}

TEST(ClipConversionTest, EqualRatesCopyAndNonPositiveRatesThrow) {
    const std::vector<float> x = {0.5f, -0.25f, 1.0f};
    EXPECT_EQ(resampleChannel(x, 44100.0, 44100.0), x);
    for (const auto& [source, destination] :
         {std::pair{0.0, 48000.0}, std::pair{44100.0, -48000.0}})
        EXPECT_THROW(resampleChannel(x, source, destination), core::InvalidSampleRateException);
    // The clip is built outside the expectation: AudioClip accepts the negative rate, and it is
    // the conversion that has to refuse it.
    const core::AudioClip negative({x}, -44100.0);
    EXPECT_THROW(resampleClip(negative, 48000.0), core::InvalidSampleRateException);
    const core::AudioClip clip({x}, 44100.0);
    EXPECT_THROW(resampleClip(clip, 0.0), core::InvalidSampleRateException);
}

// A conversion, or the copy that equal rates make, of a clip asked to stop
// gives up instead of going over the whole sound.
TEST(ClipConversionTest, AConversionOrCopyAskedToStopThrows) {
    // Three times 65536 frames, long enough for the work to be split into several pieces.
    const std::vector<float> x(3 * (std::size_t{1} << 16), 0.5f);
    // Already true before any work starts, and declared before the scope that refers to it so that
    // it outlives the scope.
    const std::atomic<bool> stop{true};
    const core::WorkStopScope scope(stop);
    // 48000 goes through the converter and 44100, equal to the source rate, through the copy.
    for (const double destination : {48000.0, 44100.0}) {
        SCOPED_TRACE(destination);
        EXPECT_THROW(resampleChannel(x, 44100.0, destination), std::runtime_error);
        EXPECT_THROW(resampleClip(core::AudioClip({x}, 44100.0), destination), std::runtime_error);
    }
}

TEST(ClipConversionTest, ASineKeepsLevelFrequencyAndTimingThroughTheOneShotConversion) {
    struct Case {
        double source;
        double destination;
    };
    for (const Case c : {Case{44100.0, 48000.0}, Case{96000.0, 48000.0}, Case{48000.0, 96000.0}}) {
        const double frequency = 1234.5;
        const std::vector<float> out = resampleChannel(
            dsp::test::sine(30000, frequency, c.source, 0.5f), c.source, c.destination);
        const SineFit fit = fitSine(out, out.size() / 4, out.size() * 3 / 4,
                                    2.0 * std::numbers::pi * frequency / c.destination);
        EXPECT_NEAR(fit.amplitude, 0.5, 0.5 * 0.002) << c.source;
        EXPECT_LT(fit.residualRms, 1e-4) << c.source;
        // Time-aligned: the input's phase 0 at frame 0 is kept.
        EXPECT_NEAR(fit.phase, 0.0, 1e-3) << c.source;
    }
}

TEST(ClipConversionTest, AFlushedConversionEndsWithTheFiltersTail) {
    // An impulse near the end still comes out whole: the conversion is
    // flushed, not cut where the input stops.
    std::vector<float> x(1000, 0.0f);
    // Frame 990 lands at about 1077.6 of 1088 output frames. Only some ten frames follow it, so
    // the peak depends on the flush.
    x[990] = 1.0f;
    const std::vector<float> out = resampleChannel(x, 44100.0, 48000.0);
    ASSERT_EQ(out.size(), 1088u);
    EXPECT_NEAR(static_cast<double>(largestMagnitudeIndex(out)), 990.0 * 48000.0 / 44100.0, 1.0);
}

TEST(ClipConversionTest, ALongInputKeepsItsLevelToTheEnd) {
    // Long inputs go to the converter in blocks; the last block and the
    // flushed tail must come out too, not zeros where the output stops early.
    struct Case {
        std::size_t frames;
        double source;
        double destination;
    };
    // None of the lengths is a multiple of 65536, the last being 17 frames over, so a short final
    // block is covered when raising and when lowering the rate.
    for (const Case c : {Case{1000003, 96000.0, 48000.0}, Case{200001, 44100.0, 48000.0},
                         Case{65536 * 3 + 17, 48000.0, 96000.0}}) {
        const std::vector<float> out =
            resampleChannel(std::vector<float>(c.frames, 0.5f), c.source, c.destination);
        ASSERT_FALSE(out.empty());
        // The filter's edge settles within a few hundred frames of either end.
        const std::size_t margin = 400;
        std::size_t off = 0;
        // Adding margin to i instead of subtracting it from the size avoids unsigned wrap-around
        // for a short output. Deviations are counted, so a bad stretch gives one failure with its
        // extent instead of thousands.
        for (std::size_t i = margin; i + margin < out.size(); ++i)
            if (std::abs(out[i] - 0.5f) > 1e-3f)
                ++off;
        EXPECT_EQ(off, 0u) << c.frames << " at " << c.source << " -> " << c.destination;
        // The last frame lies on the filter's edge and may be below 0.5, so this bound only tells
        // a real tail from zeros.
        EXPECT_GT(out.back(), 0.1f) << "the tail is there: " << c.frames << " at " << c.source;
    }
}

TEST(ClipConversionTest, AStereoClipKeepsTwoChannelsOfEqualLength) {
    // Different tones on the two channels make a channel copied over the other visible. 4410
    // frames scaled by 48000 / 44100 are exactly 4800.
    const core::AudioClip clip(
        {dsp::test::sine(4410, 500.0, 44100.0, 0.5f), dsp::test::sine(4410, 700.0, 44100.0, 0.25f)},
        44100.0);
    const core::AudioClip converted = resampleClip(clip, 48000.0);
    EXPECT_EQ(converted.getNumChannels(), 2u);
    EXPECT_EQ(converted.getNumSamples(), 4800u);
    EXPECT_EQ(converted.getSampleRate(), 48000.0);
    EXPECT_NE(converted.getChannel(0), converted.getChannel(1));
    const core::AudioClip same = resampleClip(clip, 44100.0);
    EXPECT_EQ(same.getChannel(1), clip.getChannel(1));
}

} // namespace
} // namespace tk::qel::audio
