/*
 * Compares each sample's sign with the stored extreme of the current half-wave rather than with
 * the previous sample. A counted crossing is either reported or spent as a skip, and its sample
 * then becomes the new extreme. This state persists across calls, so a half-wave may span blocks.
 */
#include "dsp/generators/ZeroXProcessor.h"

#include <cmath>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {
namespace {

std::size_t checkedTimeOut(std::size_t timeOut) {
    if (timeOut == 0)
        throw DspException("ZeroXProcessor timeout has to be longer than 0");
    return timeOut;
}

} // namespace

ZeroXProcessor::ZeroXProcessor(std::size_t timeOut, std::size_t blockSize)
    : timeOut_{checkedTimeOut(timeOut)}
    , output_(blockSize, 0.0f) {}

BufferView ZeroXProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "ZeroXProcessor");

    const float* x = input.channels[0];
    for (std::size_t i = 0; i < n; ++i) {
        const float a = x[i];
        const float b = lastExtreme_;
        const bool crossing = (a > 1e-10f && b < -1e-10f) || (a < -1e-10f && b >= 1e-10f);
        float out = 0.0f;
        // With minLength 2 and a counted crossing at sample 10, the next can count at sample 13 at
        // the earliest.
        if (crossing && samplesSinceCrossing_ >= minLength_) {
            if (skipsLeft_ > 0) {
                --skipsLeft_;
            } else {
                out = std::fabs(b);
                timeOut_.reset();
                skipsLeft_ = skip_;
            }
            lastExtreme_ = a;
            samplesSinceCrossing_ = 0;
        } else {
            if (std::fabs(a) > std::fabs(b))
                lastExtreme_ = a;
            ++samplesSinceCrossing_;
        }
        // Runs after the reset above and overrides a pulse on the same sample; skipped crossings
        // do not reset the time-out.
        if (timeOut_.count()) {
            skipsLeft_ = 0;
            out = -1.0f;
        }
        output_[i] = out;
    }
    return monoView(output_.data(), n);
}

void ZeroXProcessor::setSkip(std::size_t crossings) {
    skip_ = crossings;
    skipsLeft_ = crossings;
}

void ZeroXProcessor::setMinLength(std::size_t samples) {
    minLength_ = samples;
}

} // namespace tk::dsp
