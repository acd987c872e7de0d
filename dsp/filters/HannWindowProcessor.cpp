/*
 * Tapers one channel with a symmetric Hann window into output_, whose storage the returned view
 * shares until the next call.
 */
#include "dsp/filters/HannWindowProcessor.h"

#include <cmath>

#include "dsp/base/DspConstants.h"
#include "dsp/base/MonoOutput.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {

BufferView HannWindowProcessor::process(const BufferView& input) {
    const std::size_t n = prepareMonoOutput(input, output_, "HannWindowProcessor");
    if (n == 0)
        return {};

    const float* in = input.channels[0];
    // The divisor below is n - 1, so a single frame must bypass it.
    if (n == 1) {
        output_[0] = in[0];
    } else {
        // Five frames get the weights 0, 0.5, 1, 0.5, 0.
        const float last = static_cast<float>(n - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const float angle = static_cast<float>(i) * kTwoPi / last;
            output_[i] = (0.5f - 0.5f * std::cos(angle)) * in[i];
        }
    }

    return monoView(output_.data(), n);
}

} // namespace tk::dsp
