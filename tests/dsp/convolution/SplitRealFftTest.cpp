/*
 * Checks a real FFT whose output bins may come in a permuted order. The parameterised test
 * transforms one signal, asks binOf() which bin each output index holds, compares it with a
 * directly summed DFT in double, then feeds the same spectrum through ifft(). A separate test
 * covers the constructor arguments that must throw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/convolution/SplitRealFft.h"

namespace tk::dsp {
namespace {

struct SplitCase {
    std::size_t size;
    std::size_t rows;
};

class SplitRealFftCases : public ::testing::TestWithParam<SplitCase> {};

// Every layout index holds the bin binOf() names, as a direct DFT in double
// computes it; the inverse restores the input; each of the bins 0 .. N/2
// appears exactly once, itself or as its conjugate N − k.
TEST_P(SplitRealFftCases, LayoutHoldsTheDftAndTheInverseRestoresTheInput) {
    const auto [n, rows] = GetParam();
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    // The upper half is zero, as in a convolution's segments.
    std::vector<float> x(n, 0.0f);
    for (std::size_t t = 0; t < n / 2; ++t)
        x[t] = dist(rng);

    SplitRealFft fft(n, rows);
    ASSERT_EQ(fft.complexSize(), n / 2 + 1);
    std::vector<float> re(fft.complexSize()), im(fft.complexSize());
    fft.fft(x.data(), n, re.data(), im.data());

    std::set<std::size_t> bins;
    for (std::size_t i = 0; i < re.size(); ++i) {
        const std::size_t k = fft.binOf(i);
        ASSERT_LT(k, n);
        // Bins k and N − k of a real signal are conjugates, so both are entered as the lower one:
        // with n = 64, bin 60 counts as 4, while 0 and 32 stay themselves.
        bins.insert(std::min(k, n - k));
        double refRe = 0.0, refIm = 0.0;
        for (std::size_t t = 0; t < n; ++t) {
            // Taking k * t modulo n drops whole turns, which keeps the angle below one turn and
            // the reference accurate at large sizes.
            const double phase = -2.0 * M_PI * double((k * t) % n) / double(n);
            refRe += x[t] * std::cos(phase);
            refIm += x[t] * std::sin(phase);
        }
        EXPECT_NEAR(re[i], refRe, 2e-5 * double(n)) << "index " << i << " bin " << k;
        EXPECT_NEAR(im[i], refIm, 2e-5 * double(n)) << "index " << i << " bin " << k;
    }
    // The loop inserted n / 2 + 1 values between 0 and n / 2, so a set of that size means none
    // came twice and none is absent.
    EXPECT_EQ(bins.size(), n / 2 + 1);

    std::vector<float> back(n);
    fft.ifft(back.data(), re.data(), im.data());
    for (std::size_t t = 0; t < n; ++t)
        EXPECT_NEAR(back[t], x[t], 1e-5f) << "sample " << t;
}

INSTANTIATE_TEST_SUITE_P(SizesAndRows, SplitRealFftCases,
                         ::testing::Values(SplitCase{2, 1}, SplitCase{64, 1}, SplitCase{16, 2},
                                           SplitCase{64, 2}, SplitCase{32, 4}, SplitCase{256, 8},
                                           SplitCase{1024, 16}, SplitCase{4096, 16},
                                           SplitCase{4096, 32}),
                         [](const auto& param) {
                             return "size" + std::to_string(param.param.size) + "_rows" +
                                    std::to_string(param.param.rows);
                         });

TEST(SplitRealFft, SizesThatCannotBeSplitAreRefused) {
    // The suite above accepts 64 with 1 or 2 rows and 32 with 4, so each refusal here comes from
    // the combination or the row count, not from 64 or 4 alone.
    EXPECT_THROW(SplitRealFft(64, 3), DspException);
    EXPECT_THROW(SplitRealFft(64, 16), DspException);
    EXPECT_THROW(SplitRealFft(96, 4), DspException);
    EXPECT_THROW(SplitRealFft(64, 0), DspException);
}

} // namespace
} // namespace tk::dsp
