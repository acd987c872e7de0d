#pragma once

#include <cstddef>

#include "dsp/simd/Simd.h"

namespace tk::qel::audio::loops {

// The engine's per-sample loops over whole chunks, written eight samples at a
// time with the compiler's vector types: at -O2 the compiler's own
// vectoriser leaves loops of unknown length scalar. Each lane does the scalar
// operations in the scalar order (no fused multiply-add), so the results are
// those of the plain loops to the bit. None of them allocates, locks or
// throws.

using dsp::simd::Vec8;

// out[i] = in[i] * gain for i < n. out may be in.
inline void scaledCopy(const float* in, float gain, float* out, std::size_t n) noexcept {
    const Vec8 g{gain, gain, gain, gain, gain, gain, gain, gain};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        *reinterpret_cast<Vec8*>(out + i) = *reinterpret_cast<const Vec8*>(in + i) * g;
    for (; i < n; ++i)
        out[i] = in[i] * gain;
}

// out[i] = gain * gains[i] * in[i] (left to right) for i < n. out may be in.
inline void envelopedCopy(const float* in, const float* gains, float gain, float* out,
                          std::size_t n) noexcept {
    const Vec8 g{gain, gain, gain, gain, gain, gain, gain, gain};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        *reinterpret_cast<Vec8*>(out + i) =
            g * *reinterpret_cast<const Vec8*>(gains + i) * *reinterpret_cast<const Vec8*>(in + i);
    }
    for (; i < n; ++i)
        out[i] = gain * gains[i] * in[i];
}

} // namespace tk::qel::audio::loops
