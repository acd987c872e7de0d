#pragma once

#include "dsp/base/DspConstants.h"

namespace tk::dsp {

// Degrees and radians, converted through the library's single-precision π
// (multiplied first, then divided).
inline float degreesToRadians(float degrees) {
    return degrees * kPi / 180.0f;
}

inline float radiansToDegrees(float radians) {
    return radians * 180.0f / kPi;
}

} // namespace tk::dsp
