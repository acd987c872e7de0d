/*
 * Blends two channels into one block owned by the processor: each output sample is (1 - w) times
 * the first channel plus w times the second. process() checks the shape of its input, then hands
 * both channels and the stored weight to mix(), which runs the AVX2/FMA copy of the loop where the
 * machine has it.
 */
#include "dsp/hrtf/InterpolationProcessor.h"

#include <cmath>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {
// std::fma is exact on every path; the AVX2/FMA copy does it in one
// instruction and vectorises, where the baseline one calls the library per
// sample.
[[gnu::always_inline]] inline void mixBody(const float* in0, const float* in1, float w, float* out,
                                           std::size_t n) {
    const float oneMinusW = 1.0f - w;
    // With w = 0.25, samples 2 and 4 give fma(2, 0.75, 1) = 2.5.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::fma(in0[i], oneMinusW, in1[i] * w);
}

QEL_SIMD_AVX2_FMA void mixAvx2Fma(const float* in0, const float* in1, float w, float* out,
                                  std::size_t n) {
    mixBody(in0, in1, w, out, n);
}

void mix(const float* in0, const float* in1, float w, float* out, std::size_t n) {
    if (simd::hasAvx2Fma())
        return mixAvx2Fma(in0, in1, w, out, n);
    mixBody(in0, in1, w, out, n);
}
} // namespace

InterpolationProcessor::InterpolationProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView InterpolationProcessor::process(const BufferView& input) {
    if (input.numChannels != 2)
        throw DspException("InterpolationProcessor requires exactly two channels");
    // mix() checks no bounds and reads output_.size() samples from each channel.
    if (input.numFrames != output_.size())
        throw DspException("InterpolationProcessor input size does not match block size");

    mix(input.channels[0], input.channels[1], weight_, output_.data(), output_.size());

    return monoView(output_.data(), output_.size());
}

void InterpolationProcessor::setWeight(float weight) {
    weight_ = weight;
}

} // namespace tk::dsp
