#include "dsp/filters/BiquadFilterProcessor.h"

#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {

BiquadFilterProcessor::BiquadFilterProcessor(BiquadType type, float sampleRate,
                                             std::size_t blockSize)
    : type_(type)
    , sampleRate_(sampleRate)
    , cutoff_(sampleRate / 4.0f)
    , output_(blockSize, 0.0f) {
    updateCoefficients();
}

BufferView BiquadFilterProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "BiquadFilterProcessor");

    // One pass from the input into the output (the input may be the output
    // buffer itself: sample i is read before it is written). Coefficients
    // and state live in locals during the loop: stores to the buffer could
    // otherwise alias the members and force a reload every sample.
    const BiquadCoefficients k = coefficients_;
    float x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
    const float* in = input.channels[0];
    float* y = output_.data();
    for (std::size_t i = 0; i < n; ++i) {
        const float x = in[i];
        const float out = k.b0 * x + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;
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

void BiquadFilterProcessor::setCutoff(float cutoffHz) {
    cutoff_ = BiquadCoefficients::limitCutoff(cutoffHz, sampleRate_);
    updateCoefficients();
}

void BiquadFilterProcessor::setQ(float q) {
    q_ = BiquadCoefficients::limitQ(q);
    updateCoefficients();
}

void BiquadFilterProcessor::setGain(float linearGain) {
    gain_ = linearGain;
    updateCoefficients();
}

void BiquadFilterProcessor::updateCoefficients() noexcept {
    coefficients_ = BiquadCoefficients::design(type_, sampleRate_, cutoff_, q_, gain_);
}

} // namespace tk::dsp
