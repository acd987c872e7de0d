#pragma once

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

    // The design for a cutoff and Q already limited by the two functions
    // below. The gain is a linear amplitude ratio (1 is flat) used by the
    // shelves and the peak; a type outside 0..4 gives the identity.
    static BiquadCoefficients design(BiquadType type, float sampleRate, float cutoffHz, float q,
                                     float linearGain) noexcept;

    // cutoffHz limited to 0.001 .. sampleRate * 0.5 * 0.999.
    static float limitCutoff(float cutoffHz, float sampleRate) noexcept;
    // q, at least 0.001.
    static float limitQ(float q) noexcept;
};

} // namespace tk::dsp
