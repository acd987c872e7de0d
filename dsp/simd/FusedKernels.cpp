/*
 * Runs gain-and-add, ramp and biquad loops over the caller's buffers, keeping no state between
 * calls. Each public function leads to a simd::hasAvx2Fma() check, which picks a version built for
 * AVX2 and FMA or the plain one. The accumulate and biquad versions wrap one shared body, so their
 * arithmetic cannot drift apart. The ramp has its own intrinsics loop, which must mirror
 * linearRampBody operation by operation and hands it the remaining samples.
 */
#include "dsp/simd/FusedKernels.h"

#include <cmath>

#include "dsp/filters/BiquadCoefficients.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp::kernels {
namespace {

// Chunks of this many elements are written as a fixed-length inner loop, which
// the compiler's straight-line vectoriser turns into one 256-bit operation even
// at -O2; the remainder runs element by element with the same arithmetic.
constexpr std::size_t kChunk = 8;

// Has to be inlined: only then is it compiled for the instruction set of the function that calls
// it.
[[gnu::always_inline]] inline void multiplyAccumulateBody(float a, const float* __restrict x,
                                                          float* __restrict out, std::size_t n) {
    std::size_t i = 0;
    // With n = 19 the chunks cover 0 to 15 and the second loop 16 to 18. Writing the test as i <=
    // n - kChunk would wrap around for n below 8.
    for (; i + kChunk <= n; i += kChunk)
        for (std::size_t j = 0; j < kChunk; ++j)
            out[i + j] = std::fma(a, x[i + j], out[i + j]);
    for (; i < n; ++i)
        out[i] = std::fma(a, x[i], out[i]);
}

// How a ramp value becomes an output: times a constant, or times the
// matching input sample.
enum class RampFinish { Scale, Times };

// The choice is made at compile time, so Scale never reads x and linearRampScaled can pass
// nullptr.
template <RampFinish finish>
[[gnu::always_inline]] inline float finishRamp(float ramp, float scale, const float* x,
                                               std::size_t i) {
    if constexpr (finish == RampFinish::Scale)
        return ramp * scale;
    else
        return ramp * x[i];
}

// One sample at a time, from `first` on.
template <RampFinish finish>
[[gnu::always_inline]] inline void linearRampBody(float from, float to, float scale, const float* x,
                                                  float* out, std::size_t first, std::size_t n) {
    // From 0 to 1 with n = 4 gives 0, 0.25, 0.5, 0.75. For n = 0 the step is infinite but unused,
    // as the loop does not run.
    const float step = 1.0f / static_cast<float>(n);
    const float span = to - from;
    for (std::size_t i = first; i < n; ++i)
        out[i] =
            finishRamp<finish>(std::fma(static_cast<float>(i) * step, span, from), scale, x, i);
}

[[gnu::always_inline]] inline void directFormIBody(const BiquadCoefficients& c,
                                                   float* __restrict samples, std::size_t n) {
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = samples[i];
        float y = std::fma(c.b1, x1, c.b0 * x);
        // Each fma rounds once, so reordering these terms would change the output bits.
        y = std::fma(c.b2, x2, y);
        y = std::fma(-c.a1, y1, y);
        y = std::fma(-c.a2, y2, y);
        // The older value moves first; otherwise both histories would hold the newest sample. x
        // was copied before samples[i] is overwritten.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        samples[i] = y;
    }
}

QEL_SIMD_AVX2_FMA void multiplyAccumulateVector(float a, const float* x, float* out,
                                                std::size_t n) {
    multiplyAccumulateBody(a, x, out, n);
}

// Each output needs the two before it, so the gain here is mainly fused instructions in place of
// library calls.
QEL_SIMD_AVX2_FMA void directFormIVector(const BiquadCoefficients& c, float* samples,
                                         std::size_t n) {
    directFormIBody(c, samples, n);
}

// Eight samples per step. The indices are kept as floats and stepped by 8,
// which is exact, and equals static_cast<float>(i), while they stay below
// 2^24; longer ramps finish one sample at a time.
template <RampFinish finish>
QEL_SIMD_AVX2_FMA void linearRampVector(float from, float to, float scale, const float* x,
                                        float* out, std::size_t n) {
#if QEL_SIMD_X86
    const float step = 1.0f / static_cast<float>(n);
    const __m256 steps = _mm256_set1_ps(step);
    const __m256 spans = _mm256_set1_ps(to - from);
    const __m256 froms = _mm256_set1_ps(from);
    const __m256 scales = _mm256_set1_ps(scale);
    const __m256 eight = _mm256_set1_ps(8.0f);
    __m256 index = _mm256_setr_ps(0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f);
    const std::size_t vectorEnd = n < (std::size_t{1} << 24) ? n : (std::size_t{1} << 24);
    std::size_t i = 0;
    for (; i + 8 <= vectorEnd; i += 8) {
        // The product index * step is rounded before the fused step, just as in finishRamp's
        // argument in linearRampBody.
        __m256 ramp = _mm256_fmadd_ps(_mm256_mul_ps(index, steps), spans, froms);
        if constexpr (finish == RampFinish::Scale)
            ramp = _mm256_mul_ps(ramp, scales);
        else
            ramp = _mm256_mul_ps(ramp, _mm256_loadu_ps(x + i));
        _mm256_storeu_ps(out + i, ramp);
        index = _mm256_add_ps(index, eight);
    }
    // Gets the full n, not the count left, so the slope stays the same: with n = 20 it continues
    // at 16 with step 1/20.
    linearRampBody<finish>(from, to, scale, x, out, i, n);
#else
    linearRampBody<finish>(from, to, scale, x, out, 0, n);
#endif
}

template <RampFinish finish>
void linearRamp(float from, float to, float scale, const float* x, float* out,
                std::size_t n) noexcept {
    // The vector version may run only after this check; a processor lacking these instructions
    // would fault.
    if (simd::hasAvx2Fma())
        return linearRampVector<finish>(from, to, scale, x, out, n);
    linearRampBody<finish>(from, to, scale, x, out, 0, n);
}

} // namespace

void multiplyAccumulate(float a, const float* x, float* out, std::size_t n) noexcept {
    if (simd::hasAvx2Fma())
        return multiplyAccumulateVector(a, x, out, n);
    multiplyAccumulateBody(a, x, out, n);
}

void linearRampScaled(float from, float to, float scale, float* out, std::size_t n) noexcept {
    linearRamp<RampFinish::Scale>(from, to, scale, nullptr, out, n);
}

// The scale of 1 is a placeholder that the Times finish ignores.
void linearRampTimes(float from, float to, const float* x, float* out, std::size_t n) noexcept {
    linearRamp<RampFinish::Times>(from, to, 1.0f, x, out, n);
}

void directFormIFromRest(const BiquadCoefficients& c, float* samples, std::size_t n) noexcept {
    if (simd::hasAvx2Fma())
        return directFormIVector(c, samples, n);
    directFormIBody(c, samples, n);
}

} // namespace tk::dsp::kernels
