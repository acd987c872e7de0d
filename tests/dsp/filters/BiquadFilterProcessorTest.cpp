/*
 * Compares a biquad filter processor with cookbook designs computed in double, over the same noise
 * sent whole, in uneven blocks and one sample at a time. Magnitudes taken from impulse responses
 * are then checked at frequencies where the design has a known value. The remaining tests pin down
 * the limits of settings, unit gain, an unknown type, the memory kept between calls, channel
 * handling and reuse of the output buffer. Most of them go through shared helpers that build a
 * filter from a setting and run it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/filters/BiquadFilterProcessor.h"
#include "dsp/filters/BiquadType.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

using test::channelOf;
using test::magnitudeAt;
using test::viewOf;

constexpr float kBiquadFilterRate = 48000.0f;

// Gain is a linear amplitude factor, not decibels, and the low-pass and high-pass designs do not
// use it. The Q shapes every type, the shelves included.
struct Setting {
    BiquadType type;
    float cutoff;
    float q;
    float gain;
};

// The cookbook designs in double, then a plain direct form I loop: the
// reference for the processor's float implementation.
std::vector<float> referenceBiquad(const Setting& s, const std::vector<float>& x) {
    const double w0 = 2.0 * M_PI * s.cutoff / kBiquadFilterRate;
    const double c = std::cos(w0), sn = std::sin(w0), alpha = sn / (2.0 * s.q);
    // A is the square root of the gain, since the designs apply it twice: a gain of 4 gives A = 2.
    // The peak design divides by A, so its floor of 0.001 keeps a gain of 0 finite; the shelves
    // need no floor.
    const double A = s.type == BiquadType::Peak
                         ? std::max(std::sqrt(std::max<double>(s.gain, 0.0)), 0.001)
                         : std::sqrt(std::max<double>(s.gain, 0.0));
    const double sa = 2.0 * std::sqrt(A) * alpha;
    // These starting values describe a filter that passes its input unchanged, which is what
    // remains if no case matches.
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (s.type) {
    case BiquadType::LowPass:
        // At DC the numerator sums to 2(1 - c) and the denominator to 2 - 2c, so low frequencies
        // pass with gain 1.
        b0 = (1 - c) / 2;
        b1 = 1 - c;
        b2 = b0;
        a0 = 1 + alpha;
        a1 = -2 * c;
        a2 = 1 - alpha;
        break;
    case BiquadType::HighPass:
        b0 = (1 + c) / 2;
        b1 = -(1 + c);
        b2 = b0;
        a0 = 1 + alpha;
        a1 = -2 * c;
        a2 = 1 - alpha;
        break;
    case BiquadType::LowShelf:
        // At DC these sums are 4A²(1 - c) over 4(1 - c), which leaves A², the requested gain. At
        // Nyquist the ratio is 1.
        b0 = A * ((A + 1) - (A - 1) * c + sa);
        b1 = 2 * A * ((A - 1) - (A + 1) * c);
        b2 = A * ((A + 1) - (A - 1) * c - sa);
        a0 = (A + 1) + (A - 1) * c + sa;
        a1 = -2 * ((A - 1) + (A + 1) * c);
        a2 = (A + 1) + (A - 1) * c - sa;
        break;
    case BiquadType::HighShelf:
        // The low shelf mirrored in frequency: the signs of the terms in c are turned round, so
        // the ratio is 1 at DC and A² at Nyquist.
        b0 = A * ((A + 1) + (A - 1) * c + sa);
        b1 = -2 * A * ((A - 1) + (A + 1) * c);
        b2 = A * ((A + 1) + (A - 1) * c - sa);
        a0 = (A + 1) - (A - 1) * c + sa;
        a1 = 2 * ((A - 1) - (A + 1) * c);
        a2 = (A + 1) - (A - 1) * c - sa;
        break;
    case BiquadType::Peak:
        // At the centre frequency only the alpha terms remain, and alpha * A over alpha / A gives
        // A², the gain. At DC and Nyquist they cancel and the ratio is 1.
        b0 = 1 + alpha * A;
        b1 = -2 * c;
        b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a1 = -2 * c;
        a2 = 1 - alpha / A;
        break;
    }
    std::vector<float> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        const double out = (b0 * x[n] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        // The older value has to be moved before the newer one is overwritten, or both history
        // slots would hold the same sample. The output history stays in double; only the stored
        // result is rounded to float.
        x2 = x1;
        x1 = x[n];
        y2 = y1;
        y1 = out;
        y[n] = float(out);
    }
    return y;
}

std::unique_ptr<BiquadFilterProcessor> makeBiquad(const Setting& s, std::size_t blockSize) {
    auto biquad = std::make_unique<BiquadFilterProcessor>(s.type, kBiquadFilterRate, blockSize);
    biquad->setCutoff(s.cutoff);
    biquad->setQ(s.q);
    biquad->setGain(s.gain);
    return biquad;
}

// Filter memory carries over between the calls, which is what allows a split run to equal a whole
// one. The lengths in blocks must not add up to more than x.size().
std::vector<float> runInBlocks(BiquadFilterProcessor& biquad, std::vector<float> x,
                               const std::vector<std::size_t>& blocks) {
    std::vector<float> y;
    std::size_t at = 0;
    for (std::size_t n : blocks) {
        std::vector<float> block(x.begin() + long(at), x.begin() + long(at + n));
        const auto out = channelOf(biquad.process(viewOf(block)));
        y.insert(y.end(), out.begin(), out.end());
        at += n;
    }
    return y;
}

class BiquadSettings : public ::testing::TestWithParam<Setting> {};

TEST_P(BiquadSettings, WholeSplitAndPerSampleRunsMatchTheCookbookReference) {
    const Setting s = GetParam();
    const std::vector<float> x = test::seededNoise(1999, 7);
    const std::vector<float> expected = referenceBiquad(s, x);

    auto whole = makeBiquad(s, x.size());
    auto split = makeBiquad(s, 64);
    auto perSample = makeBiquad(s, 1);
    const auto wholeOut = runInBlocks(*whole, x, {x.size()});
    const auto splitOut = runInBlocks(*split, x, test::awkwardBlocks(x.size()));
    const auto sampleOut = runInBlocks(*perSample, x, std::vector<std::size_t>(x.size(), 1));

    for (std::size_t n = 0; n < x.size(); ++n) {
        // The double reference allows for float rounding, but the three processor runs must be
        // identical: block boundaries and the block size given at construction may not change a
        // single bit.
        ASSERT_NEAR(wholeOut[n], expected[n], 2e-4f) << "sample " << n;
        ASSERT_EQ(splitOut[n], wholeOut[n]) << "sample " << n;
        ASSERT_EQ(sampleOut[n], wholeOut[n]) << "sample " << n;
    }
}

// The last setting, a peak with gain 0, takes the reference through its floor of A = 0.001. Shelf
// gains lie on both sides of 1, to cover boost and cut.
INSTANTIATE_TEST_SUITE_P(AllTypes, BiquadSettings,
                         ::testing::Values(Setting{BiquadType::LowPass, 1000.0f, 0.70710677f, 1.0f},
                                           Setting{BiquadType::LowPass, 15000.0f, 3.0f, 1.0f},
                                           Setting{BiquadType::HighPass, 200.0f, 0.5f, 1.0f},
                                           Setting{BiquadType::LowShelf, 700.0f, 0.70710677f, 3.0f},
                                           Setting{BiquadType::LowShelf, 700.0f, 0.70710677f,
                                                   0.25f},
                                           Setting{BiquadType::HighShelf, 4000.0f, 1.0f, 0.5f},
                                           Setting{BiquadType::Peak, 2500.0f, 2.0f, 4.0f},
                                           Setting{BiquadType::Peak, 2500.0f, 2.0f, 0.0f}));

struct ResponsePoint {
    Setting setting;
    double hz;
    double expectedMagnitude;
};

class BiquadResponses : public ::testing::TestWithParam<ResponsePoint> {};

TEST_P(BiquadResponses, MagnitudeAtAFrequencyFollowsTheDesign) {
    const ResponsePoint p = GetParam();
    // The response is infinite, so the impulse block is made long enough for the tail to fade
    // before the magnitude is measured.
    std::vector<float> impulse(16384, 0.0f);
    impulse[0] = 1.0f;
    auto biquad = makeBiquad(p.setting, impulse.size());
    const auto h = channelOf(biquad->process(viewOf(impulse)));
    // The tolerance is mostly relative: an expected 4.0 allows 0.0081. The fixed 1e-4 serves the
    // points that expect 0, where a relative part alone would demand exact silence.
    EXPECT_NEAR(magnitudeAt(h, p.hz, kBiquadFilterRate), p.expectedMagnitude,
                2e-3 * p.expectedMagnitude + 1e-4);
}

// The expected values follow from the designs. At the cutoff a low-pass or high-pass has the
// magnitude Q, here 0.7071. A shelf has the square root of its gain at its corner, so 4 gives 2
// and 0.25 gives 0.5. 24000 Hz is Nyquist.
INSTANTIATE_TEST_SUITE_P(
    Identities, BiquadResponses,
    ::testing::Values(
        ResponsePoint{{BiquadType::LowPass, 1000.0f, 0.70710677f, 1.0f}, 0.0, 1.0},
        ResponsePoint{{BiquadType::LowPass, 1000.0f, 0.70710677f, 1.0f}, 1000.0, M_SQRT1_2},
        ResponsePoint{{BiquadType::LowPass, 1000.0f, 0.70710677f, 1.0f}, 24000.0, 0.0},
        ResponsePoint{{BiquadType::HighPass, 1000.0f, 0.70710677f, 1.0f}, 0.0, 0.0},
        ResponsePoint{{BiquadType::HighPass, 1000.0f, 0.70710677f, 1.0f}, 1000.0, M_SQRT1_2},
        ResponsePoint{{BiquadType::HighPass, 1000.0f, 0.70710677f, 1.0f}, 24000.0, 1.0},
        ResponsePoint{{BiquadType::LowShelf, 700.0f, 0.70710677f, 4.0f}, 0.0, 4.0},
        ResponsePoint{{BiquadType::LowShelf, 700.0f, 0.70710677f, 4.0f}, 700.0, 2.0},
        ResponsePoint{{BiquadType::LowShelf, 700.0f, 0.70710677f, 4.0f}, 24000.0, 1.0},
        ResponsePoint{{BiquadType::HighShelf, 3000.0f, 0.70710677f, 0.25f}, 0.0, 1.0},
        ResponsePoint{{BiquadType::HighShelf, 3000.0f, 0.70710677f, 0.25f}, 3000.0, 0.5},
        ResponsePoint{{BiquadType::HighShelf, 3000.0f, 0.70710677f, 0.25f}, 24000.0, 0.25},
        ResponsePoint{{BiquadType::Peak, 2000.0f, 2.0f, 4.0f}, 2000.0, 4.0},
        ResponsePoint{{BiquadType::Peak, 2000.0f, 2.0f, 4.0f}, 0.0, 1.0},
        ResponsePoint{{BiquadType::Peak, 2000.0f, 2.0f, 4.0f}, 24000.0, 1.0}));

// The fixed seed gives each call the same input, so two filters can be compared by their outputs
// alone. The processor should be fresh, because earlier calls leave memory behind.
std::vector<float> filterNoise(BiquadFilterProcessor& biquad) {
    std::vector<float> x = test::seededNoise(301, 11);
    return channelOf(biquad.process(viewOf(x)));
}

struct EquivalentSettings {
    const char* name;
    BiquadType type;
    float cutoffA, gainA;
    float cutoffB, gainB;
};

class BiquadClamps : public ::testing::TestWithParam<EquivalentSettings> {};

// Q is left at its default on both sides. Equality is exact because a clamped setting must lead to
// the same coefficients as the limit itself.
TEST_P(BiquadClamps, AnOutOfRangeSettingActsAsItsLimit) {
    const EquivalentSettings e = GetParam();
    BiquadFilterProcessor a(e.type, kBiquadFilterRate, 301), b(e.type, kBiquadFilterRate, 301);
    a.setCutoff(e.cutoffA);
    a.setGain(e.gainA);
    b.setCutoff(e.cutoffB);
    b.setGain(e.gainB);
    EXPECT_EQ(filterNoise(a), filterNoise(b)) << e.name;
}

// The limits in numbers: 0.4995 * 48000 = 23976 Hz at the top and 0.001 Hz at the bottom. A peak
// gain of 1e-6 has the square root 0.001, the floor of A.
INSTANTIATE_TEST_SUITE_P(
    Limits, BiquadClamps,
    ::testing::Values(
        EquivalentSettings{"cutoff above 0.4995 fs", BiquadType::LowPass, 30000.0f, 1.0f, 23976.0f,
                           1.0f},
        EquivalentSettings{"cutoff 0", BiquadType::HighPass, 0.0f, 1.0f, 0.001f, 1.0f},
        EquivalentSettings{"negative cutoff", BiquadType::Peak, -5.0f, 2.0f, 0.001f, 2.0f},
        EquivalentSettings{"peak gain 0 is A = 0.001", BiquadType::Peak, 1000.0f, 0.0f, 1000.0f,
                           1e-6f},
        EquivalentSettings{"negative shelf gain is 0", BiquadType::LowShelf, 500.0f, -3.0f, 500.0f,
                           0.0f}));

// With A = 1 the numerator and denominator coefficients coincide and cancel, though only up to
// rounding, hence the tolerance. The gain is never set here, so the test also relies on a default
// of 1.
TEST(BiquadFilterProcessor, UnitGainShelvesAndPeakPassTheSignalUnchanged) {
    for (BiquadType type : {BiquadType::LowShelf, BiquadType::HighShelf, BiquadType::Peak}) {
        BiquadFilterProcessor biquad(type, kBiquadFilterRate, 301);
        biquad.setCutoff(1234.0f);
        std::vector<float> x = test::seededNoise(301, 11);
        const auto y = filterNoise(biquad);
        for (std::size_t n = 0; n < x.size(); ++n)
            ASSERT_NEAR(y[n], x[n], 1e-5f) << "type " << int(type) << " sample " << n;
    }
}

TEST(BiquadFilterProcessor, ATypeOutsideTheEnumerationPassesTheSignalThrough) {
    BiquadFilterProcessor biquad(static_cast<BiquadType>(7), kBiquadFilterRate, 301);
    biquad.setCutoff(100.0f);
    // Equality is exact here, unlike the unit gain case: the samples must come through without any
    // rounding from filter arithmetic.
    EXPECT_EQ(filterNoise(biquad), test::seededNoise(301, 11));
}

TEST(BiquadFilterProcessor, ChangingASettingKeepsTheFilterMemory) {
    // The second block's start depends on the first block's last samples.
    Setting s{BiquadType::LowPass, 500.0f, 0.70710677f, 1.0f};
    auto kept = makeBiquad(s, 64);
    auto fresh = makeBiquad(s, 64);
    std::vector<float> ones(64, 1.0f);
    kept->process(viewOf(ones));
    // Q is set to the value it already has, so the coefficients stay the same and a difference in
    // the next block can only come from the memory.
    kept->setQ(0.70710677f);
    const auto continued = channelOf(kept->process(viewOf(ones)));
    const auto restarted = channelOf(fresh->process(viewOf(ones)));
    // The fresh filter starts at b0 / a0, about 0.001 for this setting, while the kept one has
    // already risen towards 1 over 64 samples of ones.
    EXPECT_GT(continued[0], restarted[0] + 0.1f);
}

TEST(BiquadFilterProcessor, FiltersOnlyChannelZeroAndRejectsAViewWithoutChannels) {
    BiquadFilterProcessor biquad(BiquadType::LowPass, kBiquadFilterRate, 4);
    std::vector<std::vector<float>> two{{1, 0, 0, 0}, {5, 5, 5, 5}};
    const BufferView out = biquad.process(test::viewOf(two));
    EXPECT_EQ(out.numChannels, 1u);
    EXPECT_EQ(out.numFrames, 4u);
    EXPECT_THROW(biquad.process(BufferView{}), DspException);
}

TEST(BiquadFilterProcessor, TheOutputBufferIsReusedWhileTheBlockLengthStays) {
    BiquadFilterProcessor biquad(BiquadType::LowPass, kBiquadFilterRate, 16);
    std::vector<float> x(16, 0.5f);
    // The same pointer comes back, so a second call overwrites the samples the first one returned.
    // Callers that need them longer must copy them.
    const float* first = biquad.process(viewOf(x)).channels[0];
    EXPECT_EQ(biquad.process(viewOf(x)).channels[0], first);
    // 40 frames exceed the block size of 16 given at construction; the processor has to deliver
    // them all rather than cut the block.
    std::vector<float> longer(40, 0.5f);
    EXPECT_EQ(biquad.process(viewOf(longer)).numFrames, 40u);
}

} // namespace
} // namespace tk::dsp
