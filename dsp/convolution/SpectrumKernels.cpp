/*
 * Adds the bin-wise complex products of two split spectra to an accumulator, through one inlined
 * body compiled both for the baseline instruction set and for AVX2, the choice falling at each
 * call.
 */
#include "dsp/convolution/SpectrumKernels.h"

#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

// Eight bins at a time.
[[gnu::always_inline]] inline void
multiplyAccumulateBody(float* __restrict accRe, float* __restrict accIm,
                       const float* __restrict xRe, const float* __restrict xIm,
                       const float* __restrict hRe, const float* __restrict hIm, std::size_t n) {
    using simd::Vec8;
    std::size_t k = 0;
    // Written as k + 8 <= n because n - 8 would wrap for n < 8. With n = 1025 this loop covers
    // bins 0 to 1023.
    for (; k + 8 <= n; k += 8) {
        const Vec8 xr = *reinterpret_cast<const Vec8*>(xRe + k);
        const Vec8 xi = *reinterpret_cast<const Vec8*>(xIm + k);
        const Vec8 hr = *reinterpret_cast<const Vec8*>(hRe + k);
        const Vec8 hi = *reinterpret_cast<const Vec8*>(hIm + k);
        *reinterpret_cast<Vec8*>(accRe + k) += xr * hr - xi * hi;
        *reinterpret_cast<Vec8*>(accIm + k) += xr * hi + xi * hr;
    }
    // The remaining bins, seven at most, by the same formula; n = 0 skips both loops.
    for (; k < n; ++k) {
        accRe[k] += xRe[k] * hRe[k] - xIm[k] * hIm[k];
        accIm[k] += xRe[k] * hIm[k] + xIm[k] * hRe[k];
    }
}

QEL_SIMD_AVX2 void multiplyAccumulateAvx2(float* accRe, float* accIm, const float* xRe,
                                          const float* xIm, const float* hRe, const float* hIm,
                                          std::size_t n) {
    multiplyAccumulateBody(accRe, accIm, xRe, xIm, hRe, hIm, n);
}

} // namespace

// The accumulators must overlap neither each other nor the inputs, as the body's __restrict
// pointers assume.
void multiplyAccumulateSpectra(float* accRe, float* accIm, const float* xRe, const float* xIm,
                               const float* hRe, const float* hIm, std::size_t n) noexcept {
    if (simd::hasAvx2())
        return multiplyAccumulateAvx2(accRe, accIm, xRe, xIm, hRe, hIm, n);
    multiplyAccumulateBody(accRe, accIm, xRe, xIm, hRe, hIm, n);
}

} // namespace tk::dsp
