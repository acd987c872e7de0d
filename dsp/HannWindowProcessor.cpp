/*
 * Weights the first channel with a symmetric raised cosine spanning the whole block, so the window
 * follows the block's length.
 */
#include "dsp/HannWindowProcessor.h"

#include <cmath>

#include "dsp/DspException.h"
#include "dsp/MonoView.h"

namespace tk::dsp {

BufferView HannWindowProcessor::process(const BufferView& input)
{
    if (input.numChannels == 0)
        throw DspException("HannWindowProcessor requires at least one channel");
    const std::size_t n = input.numFrames;
    if (n == 0)
        return {};
    if (output_.size() != n)
        output_.resize(n);

    const float* in = input.channels[0];
    if (n == 1) {
        output_[0] = in[0];
    } else {
        // Dividing by n - 1 puts zeros at both ends: n = 5 gives weights 0, 0.5, 1, 0.5, 0. A
        // single sample would divide 0 by 0, so it is copied instead.
        const float last = static_cast<float>(n - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const float angle = static_cast<float>(i) * 6.2831855f / last;
            output_[i] = (0.5f - 0.5f * std::cos(angle)) * in[i];
        }
    }

    return monoView(output_.data(), n);
}

} // namespace tk::dsp
