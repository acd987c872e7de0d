/*
 * Wraps one second-order section as a block processor: setters store a limited or raw setting and
 * redesign the coefficients at once, and each block then runs through them with the memory left by
 * the block before.
 */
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
    // Runs in the body because the design reads the type, rate, cutoff, Q and gain members, which
    // must all be initialised by then.
    updateCoefficients();
}

BufferView BiquadFilterProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "BiquadFilterProcessor");

    // One pass from the input into the output (the input may be the output
    // buffer itself).
    directFormI(coefficients_, state_, input.channels[0], output_.data(), n);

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
    // Stored unlimited: the design itself raises negative gains to 0, and the low-pass and
    // high-pass ignore the gain.
    gain_ = linearGain;
    updateCoefficients();
}

void BiquadFilterProcessor::updateCoefficients() noexcept {
    coefficients_ = BiquadCoefficients::design(type_, sampleRate_, cutoff_, q_, gain_);
}

} // namespace tk::dsp
