/*
 * Computes each waveform directly from the phase, keeping no state between calls.
 */
#include "dsp/base/Waveform.h"

#include <cmath>

#include "dsp/base/DspConstants.h"

namespace tk::dsp {
namespace {

// Both ends count as inside, so saw(1) is -1, not 0. NaN fails both comparisons and gives 0.
bool inPeriod(float x) noexcept {
    return x >= 0.0f && x <= 1.0f;
}

} // namespace

float Waveform::sine(float x) noexcept {
    return inPeriod(x) ? std::sin(x * 2.0f * kPi) : 0.0f;
}

float Waveform::saw(float x) noexcept {
    return inPeriod(x) ? 1.0f - 2.0f * x : 0.0f;
}

float Waveform::triangle(float x) noexcept {
    if (!inPeriod(x))
        return 0.0f;
    if (x < 0.25f)
        return 4.0f * x;
    // Falls from 1 at 0.25 to -1 at 0.75, where the last branch continues from the same value: 4 ·
    // 0.75 - 4 = -1.
    if (x <= 0.75f)
        return 1.0f - 4.0f * (x - 0.25f);
    return 4.0f * x - 4.0f;
}

float Waveform::square(float x) noexcept {
    if (!inPeriod(x))
        return 0.0f;
    return x <= 0.5f ? 1.0f : -1.0f;
}

} // namespace tk::dsp
