/*
 * Crossfades two channels into one member buffer, whose contents last until the next process()
 * call.
 */
#include "dsp/generators/XFaderProcessor.h"

#include <cmath>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"

namespace tk::dsp {

XFaderProcessor::XFaderProcessor(float mix, std::size_t blockSize)
    : mix_(mix)
    , output_(blockSize, 0.0f) {}

BufferView XFaderProcessor::process(const BufferView& input) {
    if (input.numChannels != 2)
        throw DspException(
            "XFaderProcessor requires a two-channel input (A signal and B reference)");
    const std::size_t n = input.numFrames;
    if (output_.size() != n)
        output_.resize(n);
    const float* a = input.channels[0];
    const float* b = input.channels[1];
    // With A = 1, B = 0.5 and mix 0.25 the result is 0.5 * 0.25 + 0.5 = 0.625. The mix is not
    // clamped, so values outside 0..1 extrapolate.
    for (std::size_t i = 0; i < n; ++i)
        output_[i] = std::fma(a[i] - b[i], mix_, b[i]);
    return monoView(output_.data(), n);
}

void XFaderProcessor::setMix(float mix) {
    mix_ = mix;
}

} // namespace tk::dsp
