/*
 * Fills CpuFeatures from the processor; where QEL_SIMD_X86 is 0 both flags stay false, selecting
 * plain paths.
 */
#include "dsp/simd/Simd.h"

namespace tk::dsp::simd {

CpuFeatures detectCpuFeatures() noexcept {
    CpuFeatures features;
#if QEL_SIMD_X86
    __builtin_cpu_init();
    features.avx2 = __builtin_cpu_supports("avx2") != 0;
    features.fma = __builtin_cpu_supports("fma") != 0;
#endif
    return features;
}

} // namespace tk::dsp::simd
