#pragma once

#include <cstdint>

// How the DSP library writes vector code: the vector types, the instruction
// sets a function may be compiled for, and the processor's features, detected
// once per process. Code that wants vectors includes this header and nothing
// else (no intrinsics header, no feature test of its own).
//
// The rule every path keeps: results never depend on the instruction set.
// A vector path computes the same operations in the same order as the scalar
// code beside it, and a multiply and an add are fused only where the formula
// says so, written std::fma (or the fused intrinsic, which rounds the same).
// The compiler never fuses on its own: the build uses -ffp-contract=off, and
// the names of render cache files hash the raw bits of rendered samples, so a
// contraction the compiler chose would change them from one machine to the
// next.
//
// A kernel with a faster path is written once as an always-inline body, then
// wrapped twice: plainly, and in a function marked QEL_SIMD_AVX2 (or
// QEL_SIMD_AVX2_FMA when its fused multiply-adds should become single
// instructions); the caller picks one with hasAvx2() (or hasAvx2Fma()). The
// compiler vectorises the marked copy for 256-bit registers; the plain copy
// runs on the baseline instruction set. Loops the compiler does not vectorise
// by itself use Vec8 / Vec4 or, for shuffles and gathers, the intrinsics that
// QEL_SIMD_X86 makes available.

#include <cstddef>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__SSE2__)
#define QEL_SIMD_X86 1
#include <immintrin.h>
#define QEL_SIMD_AVX2 __attribute__((target("avx2")))
#define QEL_SIMD_AVX2_FMA __attribute__((target("avx2,fma")))
#else
#define QEL_SIMD_X86 0
#define QEL_SIMD_AVX2
#define QEL_SIMD_AVX2_FMA
#endif

namespace tk::dsp::simd {

// Eight and four floats, loaded and stored at any float's alignment, that may
// alias the float arrays they are read from.
typedef float Vec8 __attribute__((vector_size(32), aligned(4), may_alias));
typedef float Vec4 __attribute__((vector_size(16), aligned(4), may_alias));
// Four 32-bit integers, also the mask type of a comparison of two Vec4.
typedef std::int32_t Vec4i __attribute__((vector_size(16), aligned(4), may_alias));

// The instruction-set extensions the vector paths use, as the processor reports them.
struct CpuFeatures {
    bool avx2 = false;
    bool fma = false;
};

// Asks the processor; cpuFeatures() keeps the first answer.
CpuFeatures detectCpuFeatures() noexcept;

// [any thread]
inline const CpuFeatures& cpuFeatures() noexcept {
    static const CpuFeatures features = detectCpuFeatures();
    return features;
}

// [any thread] Whether code marked QEL_SIMD_AVX2 may run.
inline bool hasAvx2() noexcept {
    return cpuFeatures().avx2;
}

// [any thread] Whether code marked QEL_SIMD_AVX2_FMA may run.
inline bool hasAvx2Fma() noexcept {
    return cpuFeatures().avx2 && cpuFeatures().fma;
}

} // namespace tk::dsp::simd
