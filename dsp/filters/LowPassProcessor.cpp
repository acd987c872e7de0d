/*
 * Filters a copy of channel 0 in place, with coefficients recomputed at each cutoff change; no
 * filter state outlives a call, and the returned view points into work_.
 */
#include "dsp/filters/LowPassProcessor.h"

#include <algorithm>

#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"
#include "dsp/simd/FusedKernels.h"

namespace tk::dsp {

LowPassProcessor::LowPassProcessor(float sampleRate, std::size_t blockSize)
    : sampleRate_(sampleRate)
    , cutoff_(sampleRate / 4.0f)
    , work_(blockSize, 0.0f) {
    updateCoefficients();
}

BufferView LowPassProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, work_, "LowPassProcessor");
    std::copy_n(input.channels[0], n, work_.data());
    kernels::directFormIFromRest(coefficients_, work_.data(), n);

    return monoView(work_.data(), n);
}

void LowPassProcessor::setCutoffFrequency(float cutoffHz) {
    // Only the top is limited: at 48 kHz, 30000 becomes 23976, while 0 or less stays as it is, the
    // pass-through setting.
    cutoff_ = std::min(cutoffHz, sampleRate_ * 0.5f * 0.999f);
    updateCoefficients();
}

void LowPassProcessor::updateCoefficients() {
    coefficients_ = BiquadCoefficients::butterworthLowPass(cutoff_, sampleRate_);
}

} // namespace tk::dsp
