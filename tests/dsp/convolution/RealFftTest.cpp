/*
 * Checks the real-input transform against a DFT summed in double, then its inverse against the
 * original samples. Two instances given the same input, and the padded and plain forms of the
 * transform, must agree in every bit, so those tests compare exactly and not within a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "dsp/base/DspException.h"
#include "dsp/convolution/RealFft.h"

namespace tk::dsp {
namespace {

// Direct DFT in double as the reference.
void referenceDft(const std::vector<float>& x, std::vector<double>& re, std::vector<double>& im) {
    const std::size_t n = x.size();
    // Bins 0 to n / 2 are enough for real input, as the others are their complex conjugates: 5
    // bins for n = 8 and 7 for n = 13.
    re.assign(n / 2 + 1, 0.0);
    im.assign(n / 2 + 1, 0.0);
    for (std::size_t k = 0; k <= n / 2; ++k)
        for (std::size_t t = 0; t < n; ++t) {
            const double phase = -2.0 * M_PI * double(k) * double(t) / double(n);
            re[k] += x[t] * std::cos(phase);
            im[k] += x[t] * std::sin(phase);
        }
}

class RealFftSizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RealFftSizes, ForwardIsUnscaledAndInverseRestoresTheInput) {
    const std::size_t n = GetParam();
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (auto& v : x)
        v = dist(rng);

    RealFft fft(n);
    ASSERT_EQ(fft.complexSize(), n / 2 + 1);
    std::vector<float> re(n / 2 + 1), im(n / 2 + 1);
    fft.fft(x.data(), re.data(), im.data());

    std::vector<double> refRe, refIm;
    referenceDft(x, refRe, refIm);
    for (std::size_t k = 0; k < re.size(); ++k) {
        // The bound grows with n because the forward transform is an unscaled sum of n terms; for
        // n = 1024 it is about 0.1.
        EXPECT_NEAR(re[k], refRe[k], 1e-4 * double(n)) << "bin " << k;
        EXPECT_NEAR(im[k], refIm[k], 1e-4 * double(n)) << "bin " << k;
    }

    std::vector<float> back(n);
    // The samples come back at their own scale, so the division by n belongs to ifft(), unlike
    // ComplexFft's inverse.
    fft.ifft(back.data(), re.data(), im.data());
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(back[i], x[i], 1e-5f) << "sample " << i;
}

// Size 1 has a single bin, and 13 covers an odd length, which has no bin at half the sampling
// rate.
INSTANTIATE_TEST_SUITE_P(PowersOfTwoAndOdd, RealFftSizes,
                         ::testing::Values(1, 2, 8, 256, 1024, 13));

TEST(RealFft, SizeZeroIsRefused) {
    EXPECT_THROW(RealFft(0), DspException);
}

TEST(RealFft, SameInputGivesBitIdenticalOutputOnTwoInstances) {
    std::vector<float> x(512);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.01f * float(i)) + 0.25f * std::cos(0.3f * float(i));
    RealFft a(512), b(512);
    // 257 is 512 / 2 + 1, the number of bins for this size.
    std::vector<float> reA(257), imA(257), reB(257), imB(257);
    a.fft(x.data(), reA.data(), imA.data());
    b.fft(x.data(), reB.data(), imB.data());
    EXPECT_EQ(reA, reB);
    EXPECT_EQ(imA, imB);
}

// Zero padding done by the transform: the same bits as the plain transform of
// the padded input, even after a transform that left other samples behind.
TEST(RealFft, PaddedTransformGivesTheSameBitsAsThePlainTransform) {
    for (std::size_t n : {8u, 13u, 512u}) {
        // Just over half the samples are noise and the rest stay zero: 5 of 8, 7 of 13, 257 of
        // 512.
        const std::size_t count = n / 2 + 1;
        std::mt19937 rng(77);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        std::vector<float> padded(n, 0.0f);
        for (std::size_t i = 0; i < count; ++i)
            padded[i] = dist(rng);

        RealFft plain(n), other(n);
        std::vector<float> re(n / 2 + 1), im(n / 2 + 1);
        plain.fft(padded.data(), re.data(), im.data());

        const std::vector<float> stale(n, 123.0f); // samples the padding must replace
        std::vector<float> staleRe(n / 2 + 1), staleIm(n / 2 + 1);
        // Runs on the same instance as the padded transform, so any 123 left in its buffers would
        // change the bins compared below.
        other.fft(stale.data(), staleRe.data(), staleIm.data());
        std::vector<float> re3(n / 2 + 1), im3(n / 2 + 1);
        // Only the first count samples are declared as input; the transform itself has to supply
        // zeros for the rest.
        other.fft(padded.data(), count, re3.data(), im3.data());
        EXPECT_EQ(re3, re) << n;
        EXPECT_EQ(im3, im) << n;
    }
}

} // namespace
} // namespace tk::dsp
