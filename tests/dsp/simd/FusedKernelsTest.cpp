/*
 * Holds the ramp kernels to a scalar definition with exact equality, so a vector path may not
 * differ from the remainder loop even in the last bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/simd/FusedKernels.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

// The ramp as written, one fused multiply-add per sample.
float rampAt(float from, float to, std::size_t i, std::size_t n) {
    // The reciprocal is rounded before the multiplication, and i / n could differ in the last bit.
    // The ramp stops one step short of its end: with n = 8 the last factor is 0.875.
    return std::fma(static_cast<float>(i) * (1.0f / static_cast<float>(n)), to - from, from);
}

// Lengths below, at and around the eight-sample steps of the vector path.
class RampLengths : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RampLengths, RampProductsEqualTheirDefinitionBitForBit) {
    const std::size_t n = GetParam();
    const float from = 0.37f, to = -1.9f, scale = 0.020833334f;
    const auto x = test::seededNoise(n, 41);
    // The copy is both source and destination below, which checks that linearRampTimes may
    // overwrite its input.
    std::vector<float> scaled(n), times(n), inPlace = x;
    kernels::linearRampScaled(from, to, scale, scaled.data(), n);
    kernels::linearRampTimes(from, to, x.data(), times.data(), n);
    kernels::linearRampTimes(from, to, inPlace.data(), inPlace.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const float r = rampAt(from, to, i, n);
        ASSERT_EQ(scaled[i], r * scale) << "sample " << i;
        ASSERT_EQ(times[i], r * x[i]) << "sample " << i;
        ASSERT_EQ(inPlace[i], r * x[i]) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RampLengths, ::testing::Values(1, 7, 8, 9, 256, 1001));

} // namespace
} // namespace tk::dsp
