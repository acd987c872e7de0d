/*
 * Filters the first input channel with a second-order recursive filter whose shape is fixed at
 * construction. Each setter limits or stores its parameter and then recomputes all five
 * coefficients, which process() applies sample by sample. The last two inputs and outputs are kept
 * between calls, so a signal cut into blocks is filtered as one stream, and a parameter change
 * does not reset them.
 */
#include "dsp/BiquadFilterProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/MonoOutput.h"
#include "dsp/MonoView.h"

namespace tk::dsp {

BiquadFilterProcessor::BiquadFilterProcessor(BiquadType type, float sampleRate, std::size_t blockSize)
    : type_(type), sampleRate_(sampleRate), cutoff_(sampleRate / 4.0f), output_(blockSize, 0.0f)
{
    updateCoefficients();
}

BufferView BiquadFilterProcessor::process(const BufferView& input)
{
    const std::size_t n = prepareMonoOutput(input, output_, "BiquadFilterProcessor");
    std::copy_n(input.channels[0], n, output_.data());

    // The state lives in locals during the loop: stores to the buffer could
    // otherwise alias the members and force a reload every sample.
    float x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
    float* y = output_.data();
    for (std::size_t i = 0; i < n; ++i) {
        // The input sample must be read before y[i] is overwritten, since the filter runs in place
        // on the copied block.
        const float x = y[i];
        const float out = b0_ * x + b1_ * x1 + b2_ * x2 - a1_ * y1 - a2_ * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = out;
        y[i] = out;
    }
    x1_ = x1;
    x2_ = x2;
    y1_ = y1;
    y2_ = y2;

    return monoView(output_.data(), n);
}

void BiquadFilterProcessor::setCutoff(float cutoffHz)
{
    // max before min: with a non-positive sample rate the upper bound falls
    // below the lower one, which std::clamp does not allow.
    cutoff_ = std::min(std::max(cutoffHz, 0.001f), sampleRate_ * 0.5f * 0.999f);
    updateCoefficients();
}

void BiquadFilterProcessor::setQ(float q)
{
    // The floor keeps the division by 2 Q in updateCoefficients() finite.
    q_ = std::max(q, 0.001f);
    updateCoefficients();
}

void BiquadFilterProcessor::setGain(float linearGain)
{
    // Stored as given; the shelf and peak cases treat a negative gain as 0, and the pass filters
    // ignore it.
    gain_ = linearGain;
    updateCoefficients();
}

void BiquadFilterProcessor::updateCoefficients()
{
    // With the cutoff at a quarter of the sample rate, w0 is pi / 2, so c is about 0 and s is 1. A
    // low-pass with Q 0.5 then has alpha 1 and a0 2, which gives b = 0.25, 0.5, 0.25 after the
    // division, a sum of 1: a constant signal passes unchanged.
    const float w0 = 6.2831855f * cutoff_ / sampleRate_;
    const float c = std::cos(w0);
    const float s = std::sin(w0);
    const float alpha = s / (2.0f * q_);

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a0 = 1.0f, a1 = 0.0f, a2 = 0.0f;
    switch (type_) {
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
        // A is the square root of the gain because the response at 0 Hz comes to A * A, while it
        // stays 1 at half the sample rate. A gain of 4 gives A = 2.
        const float A = std::sqrt(std::max(gain_, 0.0f));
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
        const float A = std::sqrt(std::max(gain_, 0.0f));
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
        // The response at the cutoff is A * A. The floor of 0.001 keeps alpha / A finite when the
        // gain is 0.
        const float A = std::max(std::sqrt(std::max(gain_, 0.0f)), 0.001f);
        b0 = 1.0f + alpha * A;
        b1 = -2.0f * c;
        b2 = 1.0f - alpha * A;
        a0 = 1.0f + alpha / A;
        a1 = -2.0f * c;
        a2 = 1.0f - alpha / A;
        break;
    }
    }
    // Dividing by a0 here spares process() that division for each sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

} // namespace tk::dsp
