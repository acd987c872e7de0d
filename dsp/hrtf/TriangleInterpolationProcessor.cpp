#include "dsp/hrtf/TriangleInterpolationProcessor.h"

#include <cmath>

#include "dsp/base/DspException.h"

namespace tk::dsp {
namespace {
// std::fma is exact on every path; the "fma" clone does it in one instruction,
// eight samples at a time in the fixed-length chunks (which the compiler
// vectorises), where the default build calls the library per sample.
__attribute__((target_clones("fma", "default"))) void
mix(const float* __restrict in0, const float* __restrict in1, const float* __restrict in2, float w0,
    float w1, float w2, float* __restrict out, std::size_t n) {
    constexpr std::size_t kChunk = 8;
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk)
        for (std::size_t j = i; j < i + kChunk; ++j)
            out[j] = std::fma(w2, in2[j], std::fma(w0, in0[j], w1 * in1[j]));
    for (; i < n; ++i)
        out[i] = std::fma(w2, in2[i], std::fma(w0, in0[i], w1 * in1[i]));
}
} // namespace

TriangleInterpolationProcessor::TriangleInterpolationProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView TriangleInterpolationProcessor::process(const BufferView& input) {
    if (input.numChannels != 3)
        throw DspException("TriangleInterpolationProcessor requires exactly three channels");
    if (input.numFrames != output_.size())
        throw DspException("TriangleInterpolationProcessor input size does not match block size");

    mix(input.channels[0], input.channels[1], input.channels[2], w0_, w1_, w2_, output_.data(),
        output_.size());

    BufferView out;
    out.channels[0] = output_.data();
    out.numChannels = 1;
    out.numFrames = output_.size();
    return out;
}

void TriangleInterpolationProcessor::setWeights(float w0, float w1, float w2) {
    w0_ = w0;
    w1_ = w1;
    w2_ = w2;
}

} // namespace tk::dsp
