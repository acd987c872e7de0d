#pragma once

#include <cstddef>

namespace tk::dsp {
struct BiquadCoefficients;
}

namespace tk::dsp::kernels {

// The loops of the library whose steps are fused multiply-adds (std::fma).
//
// Each loop is compiled twice (see dsp/simd/Simd.h): for CPUs with AVX2 and
// FMA, where the compiler turns the 8-wide chunks into vector fused
// multiply-adds, and for the baseline instruction set, where std::fma is a
// library call. A fused multiply-add is exactly rounded on either path, so
// both give bit-identical results. None of these functions allocates, locks
// or throws.

// out[i] = fma(a, x[i], out[i]) for i < n. x and out must not overlap.
void multiplyAccumulate(float a, const float* x, float* out, std::size_t n) noexcept;

// A ramp that starts at from and would reach to one sample after the end,
//   ramp[i] = fma(i * (1 / n), to - from, from)  for i < n,
// each value then multiplied by scale: out[i] = ramp[i] * scale.
void linearRampScaled(float from, float to, float scale, float* out, std::size_t n) noexcept;
// The ramp, each value then multiplied by x[i]: out[i] = ramp[i] * x[i]. out
// may be x.
void linearRampTimes(float from, float to, const float* x, float* out, std::size_t n) noexcept;

// Direct form I in place from zero state, each output fused in the order
//   y = ((b1 x1 + b0 x) + b2 x2) - a1 y1 - a2 y2.
void directFormIFromRest(const BiquadCoefficients& c, float* samples, std::size_t n) noexcept;

} // namespace tk::dsp::kernels
