#pragma once

#include <cstddef>

#include "dsp/filters/BiquadType.h"

namespace tk::dsp {

// The normalised coefficients (a0 divided out) of one second-order section
// after the RBJ audio-EQ cookbook (https://www.w3.org/TR/audio-eq-cookbook/),
// computed in 32-bit float. Every biquad of the library takes its coefficients
// from here, so that two filters with the same settings agree to the bit.
//
// Filtering with them is direct form I, evaluated left to right:
//   y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct BiquadCoefficients {
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;

    // The Q a biquad starts with: 1/sqrt(2), Butterworth.
    static constexpr float kDefaultQ = 0.70710677f;

    // The design for a cutoff and Q already limited by the two functions
    // below. The gain is a linear amplitude ratio (1 is flat) used by the
    // shelves and the peak; a type outside 0..4 gives the identity.
    static BiquadCoefficients design(BiquadType type, float sampleRate, float cutoffHz, float q,
                                     float linearGain) noexcept;

    // The second-order Butterworth low-pass (Q = 1/sqrt(2)) of the impulse
    // response filters: cutoffHz limited to sampleRate * 0.5 * 0.999; 0 or
    // less (or NaN) gives the identity.
    static BiquadCoefficients butterworthLowPass(float cutoffHz, float sampleRate) noexcept;

    // cutoffHz limited to 0.001 .. sampleRate * 0.5 * 0.999.
    static float limitCutoff(float cutoffHz, float sampleRate) noexcept;
    // q, at least 0.001.
    static float limitQ(float q) noexcept;
};

// The memory of one section in direct form I: the last two inputs and outputs.
struct BiquadState {
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

// n samples through one section in direct form I, nothing fused, the memory
// carried in `state`. in may be out (each sample is read before it is written).
void directFormI(const BiquadCoefficients& k, BiquadState& state, const float* in, float* out,
                 std::size_t n) noexcept;

} // namespace tk::dsp
