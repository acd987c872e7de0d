/*
 * Offers three float loops built on fused multiply-add: a scaled sum, a linear ramp and a
 * recursive filter. Each has one inlined body that is compiled twice, once for the baseline target
 * and once for AVX2 with FMA, and the public functions choose between them by a processor check
 * made once. Because std::fma rounds only once on either path, a change to a body must keep its
 * order of operations for both to agree.
 */
#include "dsp/FusedKernels.h"

#include <cmath>

// The vector path needs GCC/Clang function-level target attributes on x86.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define QEL_FMA_DISPATCH 1
#define QEL_TARGET_VECTOR_FMA __attribute__((target("avx2,fma")))
#else
#define QEL_FMA_DISPATCH 0
#endif

namespace tk::dsp::kernels {
namespace {

// Chunks of this many elements are written as a fixed-length inner loop, which
// the compiler's straight-line vectoriser turns into one 256-bit operation even
// at -O2; the remainder runs element by element with the same arithmetic.
constexpr std::size_t kChunk = 8;

// The arrays must not overlap, as __restrict promises. With n = 19, two chunks cover 16 elements
// and the last loop takes 3.
[[gnu::always_inline]] inline void multiplyAccumulateBody(float a, const float* __restrict x,
                                                          float* __restrict out, std::size_t n)
{
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk)
        for (std::size_t j = 0; j < kChunk; ++j)
            out[i + j] = std::fma(a, x[i + j], out[i + j]);
    for (; i < n; ++i)
        out[i] = std::fma(a, x[i], out[i]);
}

[[gnu::always_inline]] inline void linearRampBody(float from, float to, float* __restrict out,
                                                  std::size_t n)
{
    // Dividing by n rather than n - 1 leaves out the end value: from 0 to 1 with n = 4 gives 0,
    // 0.25, 0.5, 0.75. A following ramp that starts at `to` therefore repeats no value. With n = 0
    // the step is infinite but never used.
    const float step = 1.0f / static_cast<float>(n);
    const float span = to - from;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::fma(static_cast<float>(i) * step, span, from);
}

[[gnu::always_inline]] inline void directFormIBody(const FusedBiquadCoefficients& c,
                                                   float* __restrict samples, std::size_t n)
{
    // The state starts at zero on each call and is not handed back, so splitting a buffer over two
    // calls changes the result.
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = samples[i];
        float y = std::fma(c.b1, x1, c.b0 * x);
        y = std::fma(c.b2, x2, y);
        y = std::fma(-c.a1, y1, y);
        y = std::fma(-c.a2, y2, y);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        samples[i] = y;
    }
}

#if QEL_FMA_DISPATCH
// The body must be inlined here to be compiled with this function's target.
QEL_TARGET_VECTOR_FMA void multiplyAccumulateVector(float a, const float* x, float* out, std::size_t n)
{
    multiplyAccumulateBody(a, x, out, n);
}
QEL_TARGET_VECTOR_FMA void linearRampVector(float from, float to, float* out, std::size_t n)
{
    linearRampBody(from, to, out, n);
}
QEL_TARGET_VECTOR_FMA void directFormIVector(const FusedBiquadCoefficients& c, float* samples,
                                             std::size_t n)
{
    directFormIBody(c, samples, n);
}

bool detectVectorFma() noexcept
{
    __builtin_cpu_init();
    // Both features are required, since the vector functions may use instructions of either.
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#else
bool detectVectorFma() noexcept { return false; }
#endif

} // namespace

bool usesVectorFma() noexcept
{
    // A static local is initialised once, even when several threads make the first call together.
    static const bool vector = detectVectorFma();
    return vector;
}

void multiplyAccumulate(float a, const float* x, float* out, std::size_t n) noexcept
{
#if QEL_FMA_DISPATCH
    if (usesVectorFma())
        return multiplyAccumulateVector(a, x, out, n);
#endif
    multiplyAccumulateBody(a, x, out, n);
}

void linearRamp(float from, float to, float* out, std::size_t n) noexcept
{
#if QEL_FMA_DISPATCH
    if (usesVectorFma())
        return linearRampVector(from, to, out, n);
#endif
    linearRampBody(from, to, out, n);
}

void directFormIFromRest(const FusedBiquadCoefficients& c, float* samples, std::size_t n) noexcept
{
#if QEL_FMA_DISPATCH
    if (usesVectorFma())
        return directFormIVector(c, samples, n);
#endif
    directFormIBody(c, samples, n);
}

} // namespace tk::dsp::kernels
