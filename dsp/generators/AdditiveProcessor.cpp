/*
 * Sums weighted harmonics of the incoming phase, sample by sample, into a member buffer and hands
 * out a view of that buffer, so the next process() call overwrites an earlier result.
 */
#include "dsp/generators/AdditiveProcessor.h"

#include <cmath>

#include "dsp/base/DspConstants.h"
#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {

AdditiveProcessor::AdditiveProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView AdditiveProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "AdditiveProcessor");

    const float* phase = input.channels[0];
    for (std::size_t i = 0; i < n; ++i) {
        const float x = phase[i];
        float sum = 0.0f;
        // NaN fails both comparisons and so yields 0 too. At x = 0.25 the angle is pi / 2, and
        // harmonic 1 adds its full amplitude.
        if (x >= 0.0f && x <= 1.0f) {
            const float angle = x * 2.0f * kPi;
            for (std::size_t h = 1; h <= amplitudes_.size(); ++h)
                sum = std::fma(amplitudes_[h - 1], std::sin(static_cast<float>(h) * angle), sum);
        }
        output_[i] = sum;
    }
    return monoView(output_.data(), n);
}

void AdditiveProcessor::setHarmonic(std::size_t index, float amplitude) {
    if (index < amplitudes_.size())
        amplitudes_[index] = amplitude;
}

} // namespace tk::dsp
