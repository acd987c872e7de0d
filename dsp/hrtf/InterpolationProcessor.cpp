#include "dsp/hrtf/InterpolationProcessor.h"

#include <cmath>

#include "dsp/base/DspException.h"

namespace tk::dsp {
namespace {
// std::fma is exact on every path; the "fma" clone does it in one instruction
// and can vectorise, where the default build calls the library per sample.
__attribute__((target_clones("fma", "default"))) void mix(const float* in0, const float* in1,
                                                          float w, float* out, std::size_t n) {
    const float oneMinusW = 1.0f - w;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::fma(in0[i], oneMinusW, in1[i] * w);
}
} // namespace

InterpolationProcessor::InterpolationProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView InterpolationProcessor::process(const BufferView& input) {
    if (input.numChannels != 2)
        throw DspException("InterpolationProcessor requires exactly two channels");
    if (input.numFrames != output_.size())
        throw DspException("InterpolationProcessor input size does not match block size");

    mix(input.channels[0], input.channels[1], weight_, output_.data(), output_.size());

    BufferView out;
    out.channels[0] = output_.data();
    out.numChannels = 1;
    out.numFrames = output_.size();
    return out;
}

void InterpolationProcessor::setWeight(float weight) {
    weight_ = weight;
}

} // namespace tk::dsp
