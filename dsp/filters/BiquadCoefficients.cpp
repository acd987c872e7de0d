#include "dsp/filters/BiquadCoefficients.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/DspConstants.h"

namespace tk::dsp {

BiquadCoefficients BiquadCoefficients::design(BiquadType type, float sampleRate, float cutoffHz,
                                              float q, float linearGain) noexcept {
    const float w0 = kTwoPi * cutoffHz / sampleRate;
    const float c = std::cos(w0);
    const float s = std::sin(w0);
    const float alpha = s / (2.0f * q);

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

float BiquadCoefficients::limitCutoff(float cutoffHz, float sampleRate) noexcept {
    // max before min: with a non-positive sample rate the upper bound falls
    // below the lower one, which std::clamp does not allow.
    return std::min(std::max(cutoffHz, 0.001f), sampleRate * 0.5f * 0.999f);
}

float BiquadCoefficients::limitQ(float q) noexcept {
    return std::max(q, 0.001f);
}

} // namespace tk::dsp
