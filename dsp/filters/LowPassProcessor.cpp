#include "dsp/filters/LowPassProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/DspConstants.h"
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
    cutoff_ = std::min(cutoffHz, sampleRate_ * 0.5f * 0.999f);
    updateCoefficients();
}

void LowPassProcessor::updateCoefficients() {
    if (!(cutoff_ > 0.0f)) {
        coefficients_ = {};
        return;
    }
    const float w0 = kTwoPi * cutoff_ / sampleRate_;
    const float c = std::cos(w0);
    const float alpha = std::sin(w0) / std::sqrt(2.0f);
    const float a0 = 1.0f + alpha;
    coefficients_.b0 = (1.0f - c) / 2.0f / a0;
    coefficients_.b1 = (1.0f - c) / a0;
    coefficients_.b2 = coefficients_.b0;
    coefficients_.a1 = -2.0f * c / a0;
    coefficients_.a2 = (1.0f - alpha) / a0;
}

} // namespace tk::dsp
