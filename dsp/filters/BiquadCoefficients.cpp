/*
 * Turns filter settings into the five normalised coefficients of a second-order section and runs
 * samples through such a section. Cutoff and Q have to pass the two limiters before the general
 * design, which divides by Q unchecked; the Butterworth design limits its own cutoff. The filter
 * loop keeps its memory in the caller's state, so a signal can be split into blocks.
 */
#include "dsp/filters/BiquadCoefficients.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/DspConstants.h"

namespace tk::dsp {

BiquadCoefficients BiquadCoefficients::design(BiquadType type, float sampleRate, float cutoffHz,
                                              float q, float linearGain) noexcept {
    // At a quarter of the sample rate w0 is pi/2, so c is about 0 and s is 1. With q = 0.7071
    // alpha is 0.7071, and the low-pass ends with b0 = 0.5 / 1.7071 = 0.293 and a2 = 0.2929 /
    // 1.7071 = 0.172.
    const float w0 = kTwoPi * cutoffHz / sampleRate;
    const float c = std::cos(w0);
    const float s = std::sin(w0);
    const float alpha = s / (2.0f * q);

    // A type that matches no case keeps these values, which make y = x.
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a0 = 1.0f, a1 = 0.0f, a2 = 0.0f;
    switch (type) {
    case BiquadType::LowPass:
        b0 = (1.0f - c) / 2.0f;
        b1 = 1.0f - c;
        b2 = (1.0f - c) / 2.0f;
        a0 = 1.0f + alpha;
        a1 = -2.0f * c;
        a2 = 1.0f - alpha;
        break;
    case BiquadType::HighPass:
        b0 = (1.0f + c) / 2.0f;
        b1 = -(1.0f + c);
        b2 = (1.0f + c) / 2.0f;
        a0 = 1.0f + alpha;
        a1 = -2.0f * c;
        a2 = 1.0f - alpha;
        break;
    case BiquadType::LowShelf: {
        // The shelf's gain at 0 Hz is A squared, hence the root: linearGain 4 gives A = 2.
        // Negative gains count as 0 to keep the root real.
        const float A = std::sqrt(std::max(linearGain, 0.0f));
        const float twoSqrtAAlpha = 2.0f * std::sqrt(A) * alpha;
        b0 = A * ((A + 1.0f) - (A - 1.0f) * c + twoSqrtAAlpha);
        b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * c);
        b2 = A * ((A + 1.0f) - (A - 1.0f) * c - twoSqrtAAlpha);
        a0 = (A + 1.0f) + (A - 1.0f) * c + twoSqrtAAlpha;
        a1 = -2.0f * ((A - 1.0f) + (A + 1.0f) * c);
        a2 = (A + 1.0f) + (A - 1.0f) * c - twoSqrtAAlpha;
        break;
    }
    case BiquadType::HighShelf: {
        const float A = std::sqrt(std::max(linearGain, 0.0f));
        const float twoSqrtAAlpha = 2.0f * std::sqrt(A) * alpha;
        b0 = A * ((A + 1.0f) + (A - 1.0f) * c + twoSqrtAAlpha);
        b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * c);
        b2 = A * ((A + 1.0f) + (A - 1.0f) * c - twoSqrtAAlpha);
        a0 = (A + 1.0f) - (A - 1.0f) * c + twoSqrtAAlpha;
        a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * c);
        a2 = (A + 1.0f) - (A - 1.0f) * c - twoSqrtAAlpha;
        break;
    }
    case BiquadType::Peak: {
        // The floor keeps alpha / A finite at gain 0. At the centre frequency the gain is (alpha *
        // A) / (alpha / A), again A squared.
        const float A = std::max(std::sqrt(std::max(linearGain, 0.0f)), 0.001f);
        b0 = 1.0f + alpha * A;
        b1 = -2.0f * c;
        b2 = 1.0f - alpha * A;
        a0 = 1.0f + alpha / A;
        a1 = -2.0f * c;
        a2 = 1.0f - alpha / A;
        break;
    }
    }
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

BiquadCoefficients BiquadCoefficients::butterworthLowPass(float cutoffHz,
                                                          float sampleRate) noexcept {
    const float cutoff = std::min(cutoffHz, sampleRate * 0.5f * 0.999f);
    // The negated test also catches a NaN cutoff, which std::min above passes through.
    if (!(cutoff > 0.0f))
        return {};
    const float w0 = kTwoPi * cutoff / sampleRate;
    const float c = std::cos(w0);
    const float alpha = std::sin(w0) / std::sqrt(2.0f);
    const float a0 = 1.0f + alpha;
    const float b0 = (1.0f - c) / 2.0f / a0;
    return {b0, (1.0f - c) / a0, b0, -2.0f * c / a0, (1.0f - alpha) / a0};
}

float BiquadCoefficients::limitCutoff(float cutoffHz, float sampleRate) noexcept {
    // max before min: with a non-positive sample rate the upper bound falls
    // below the lower one, which std::clamp does not allow.
    return std::min(std::max(cutoffHz, 0.001f), sampleRate * 0.5f * 0.999f);
}

float BiquadCoefficients::limitQ(float q) noexcept {
    return std::max(q, 0.001f);
}

void directFormI(const BiquadCoefficients& k, BiquadState& state, const float* in, float* out,
                 std::size_t n) noexcept {
    // Coefficients and memory live in locals during the loop: stores to the
    // output could otherwise alias them and force a reload every sample.
    const BiquadCoefficients c = k;
    float x1 = state.x1, x2 = state.x2, y1 = state.y1, y2 = state.y2;
    for (std::size_t i = 0; i < n; ++i) {
        const float x = in[i];
        const float y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out[i] = y;
    }
    // The next block resumes from these values; the order must match the fields of BiquadState.
    state = {x1, x2, y1, y2};
}

} // namespace tk::dsp
