/*
 * Tests an equaliser that builds a filter kernel from a magnitude response supplied by a fake HRTF
 * database and applies it to a signal in place. Its output is compared with a direct convolution
 * in double, using a kernel rebuilt here from the same magnitudes. Other tests look at the kernel
 * itself through an impulse, at a flat response, and at empty signals. Where the database answer
 * or the tap count allows no kernel, the signal must stay untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/filters/IDiffuseFieldEqualizer.h"
#include "support/dsp/BlockViews.h"
#include "support/dsp/FakeHrtfDatabase.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

using test::FakeHrtfDatabase;

// The kernel the equaliser should build, in double: inverse DFT of the
// alternating-sign magnitude, Hann window, unit energy.
std::vector<double> referenceKernel(const std::vector<float>& magnitude, std::size_t taps) {
    std::vector<double> h(taps, 0.0);
    const std::size_t bins = taps / 2 + 1;
    for (std::size_t n = 0; n < taps; ++n) {
        double sum = 0.0;
        for (std::size_t k = 0; k < bins; ++k) {
            // Flipping the sign of every second bin delays the kernel by half its length, which
            // puts the peak in the middle: at tap 256 of 512. Without it the peak would sit at tap
            // 0, where the window is zero.
            const double re = (k % 2 == 0 ? 1.0 : -1.0) * magnitude[k];
            // A paired bin also stands for its conjugate and counts twice; DC, and Nyquist for
            // even sizes, count once. For 512 taps that is 1 + 2 * 255 + 1 = 512, for 7 taps 1 + 2
            // * 3 = 7.
            const bool paired = k != 0 && !(taps % 2 == 0 && k == taps / 2);
            sum += (paired ? 2.0 : 1.0) * re *
                   std::cos(2.0 * M_PI * double(k) * double(n) / double(taps));
        }
        // Dividing by taps - 1 makes both end taps zero. It also means this helper needs at least
        // two taps.
        const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(n) / double(taps - 1));
        h[n] = window * sum / double(taps);
    }
    double energy = 0.0;
    for (double v : h)
        energy += v * v;
    for (double& v : h)
        v /= std::sqrt(energy);
    return h;
}

// y[i] = sum_k h[k] x[i + N/2 - k], outside terms omitted.
std::vector<double> centredConvolution(const std::vector<double>& h, const std::vector<float>& x) {
    const long half = long(h.size() / 2);
    std::vector<double> y(x.size(), 0.0);
    for (long i = 0; i < long(x.size()); ++i)
        for (long k = 0; k < long(h.size()); ++k) {
            // Tap k = half reads x[i] itself, so the kernel's built-in delay is taken out and the
            // output lines up with the input.
            const long j = i + half - k;
            if (j >= 0 && j < long(x.size()))
                y[std::size_t(i)] += h[std::size_t(k)] * x[std::size_t(j)];
        }
    return y;
}

std::vector<float> risingMagnitude(std::size_t count) {
    std::vector<float> m(count);
    for (std::size_t k = 0; k < count; ++k)
        m[k] = 0.5f + float(k) / float(count);
    return m;
}

struct Case {
    std::size_t taps;
    std::size_t length;
};

class EqualizerCases : public ::testing::TestWithParam<Case> {};

TEST_P(EqualizerCases, FiltersLikeACentredDirectConvolutionWithTheWindowedKernel) {
    const Case c = GetParam();
    FakeHrtfDatabase database;
    database.magnitude = risingMagnitude;
    const Factory factory;
    auto equalizer = factory.createDiffuseFieldEqualizer(database, c.taps);
    // The magnitudes must be requested exactly once, for the bins from DC to Nyquist: 257 values
    // for 512 taps and 4 for 7 taps.
    ASSERT_EQ(database.magnitudeCounts, std::vector<std::size_t>{c.taps / 2 + 1});

    std::vector<float> signal = test::seededNoise(c.length, 99);
    // The expected result is computed first, because process() overwrites the signal.
    const auto expected =
        centredConvolution(referenceKernel(risingMagnitude(c.taps / 2 + 1), c.taps), signal);
    equalizer->process(signal);
    ASSERT_EQ(signal.size(), c.length);
    for (std::size_t i = 0; i < c.length; ++i)
        ASSERT_NEAR(signal[i], expected[i], 2e-5) << "sample " << i;
}

// Lengths 300 and 1 are shorter than the 512-tap kernel, so its edges reach outside the signal on
// both sides. The 7-tap case covers an odd size, which has no Nyquist bin.
INSTANTIATE_TEST_SUITE_P(TapsAndLengths, EqualizerCases,
                         ::testing::Values(Case{512, 5000}, Case{512, 300}, Case{512, 1},
                                           Case{64, 4099}, Case{7, 13}));

TEST(DiffuseFieldEqualizer, TheKernelHasUnitEnergyAndImposesTheMagnitudeItselfNotItsInverse) {
    FakeHrtfDatabase database;
    database.magnitude = risingMagnitude;
    const Factory factory;
    auto equalizer = factory.createDiffuseFieldEqualizer(database, 512);
    // An impulse in the middle of a long signal brings out the kernel.
    std::vector<float> signal(2048, 0.0f);
    signal[1024] = 1.0f;
    equalizer->process(signal);
    // Tap k of the kernel lands at 1024 - 256 + k, so these 512 samples hold the whole kernel with
    // its centre tap at the impulse.
    const std::vector<float> kernel(signal.begin() + 1024 - 256, signal.begin() + 1024 + 256);

    double energy = 0.0;
    for (float v : kernel)
        energy += double(v) * double(v);
    EXPECT_NEAR(energy, 1.0, 1e-5);
    // Rising magnitude: 0.5 at DC to 1.5 at Nyquist; the ratio survives the
    // window's smoothing at the well-separated points.
    const double low = test::magnitudeAt(kernel, 1000.0, 48000.0);
    const double high = test::magnitudeAt(kernel, 20000.0, 48000.0);
    // The expected ratio is 1.3333 / 0.5417, about 2.46. A kernel that imposed the inverse
    // magnitude would give about 0.41.
    EXPECT_NEAR(high / low, (0.5 + 20000.0 / 24000.0) / (0.5 + 1000.0 / 24000.0), 0.02);
}

TEST(DiffuseFieldEqualizer, AFlatDiffuseFieldLeavesTheSignalUnchanged) {
    FakeHrtfDatabase database; // answers with ones
    const Factory factory;
    // Ones with alternating signs transform to a single peak at tap 256. Scaling to unit energy
    // brings it back to 1 after the window, and centring removes the delay, so the filter becomes
    // an identity.
    auto equalizer = factory.createDiffuseFieldEqualizer(database, 512);
    std::vector<float> signal = test::seededNoise(1000, 4);
    const std::vector<float> original = signal;
    equalizer->process(signal);
    for (std::size_t i = 0; i < signal.size(); ++i)
        ASSERT_NEAR(signal[i], original[i], 1e-6f) << "sample " << i;
}

TEST(DiffuseFieldEqualizer, WithoutAKernelEverySignalStaysAsItIs) {
    struct Answer {
        const char* name;
        std::size_t taps;
        std::function<std::vector<float>(std::size_t)> magnitude;
    };
    // The first three entries return 256, 258 and 0 values where 257 belong. The last returns as
    // many as asked for, so there the tap count of 0 alone has to prevent a kernel.
    const Answer answers[] = {
        {"too few values", 512, [](std::size_t n) { return std::vector<float>(n - 1, 1.0f); }},
        {"too many values", 512, [](std::size_t n) { return std::vector<float>(n + 1, 1.0f); }},
        {"no values", 512, [](std::size_t) { return std::vector<float>{}; }},
        {"no taps", 0, [](std::size_t n) { return std::vector<float>(n, 1.0f); }},
    };
    const Factory factory;
    for (const auto& answer : answers) {
        FakeHrtfDatabase database;
        database.magnitude = answer.magnitude;
        auto equalizer = factory.createDiffuseFieldEqualizer(database, answer.taps);
        std::vector<float> signal = test::seededNoise(777, 8);
        const std::vector<float> original = signal;
        equalizer->process(signal);
        // Equality is exact: the signal has to be left alone, not filtered with something close to
        // an identity.
        EXPECT_EQ(signal, original) << answer.name;
    }
}

TEST(DiffuseFieldEqualizer, AnEmptySignalStaysEmpty) {
    FakeHrtfDatabase database;
    const Factory factory;
    auto equalizer = factory.createDiffuseFieldEqualizer(database, 512);
    // The kernel is valid here, so the empty signal itself has to be handled, without reading or
    // adding samples.
    std::vector<float> signal;
    equalizer->process(signal);
    EXPECT_TRUE(signal.empty());
}

} // namespace
} // namespace tk::dsp
