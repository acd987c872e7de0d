#include "dsp/base/BlockArithmetic.h"

#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

// Fixed-length chunks, which the compiler vectorises even where it would not
// vectorise the plain loop.
[[gnu::always_inline]] inline void addIntoBody(const float* __restrict x, float* __restrict out,
                                               std::size_t n) {
    constexpr std::size_t kChunk = 8;
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk)
        for (std::size_t j = i; j < i + kChunk; ++j)
            out[j] += x[j];
    for (; i < n; ++i)
        out[i] += x[i];
}

QEL_SIMD_AVX2 void addIntoAvx2(const float* x, float* out, std::size_t n) {
    addIntoBody(x, out, n);
}

} // namespace

void addInto(const float* x, float* out, std::size_t n) noexcept {
    if (simd::hasAvx2())
        return addIntoAvx2(x, out, n);
    addIntoBody(x, out, n);
}

} // namespace tk::dsp
