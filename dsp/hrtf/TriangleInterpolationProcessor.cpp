/*
 * Blends three input channels into one mono block as a weighted sum per sample. setWeights()
 * stores the weights that later process() calls read; process() checks the block's shape, mixes
 * into the member buffer sized at construction and returns a view of it, so the next call
 * overwrites the earlier result.
 */
#include "dsp/hrtf/TriangleInterpolationProcessor.h"

#include <cmath>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {
// Fixed-length chunks of eight, which the compiler vectorises; the AVX2/FMA
// copy does each fused multiply-add of a chunk in one instruction, where the
// baseline one calls the library per sample (std::fma is exact on both).
[[gnu::always_inline]] inline void mixBody(const float* __restrict in0, const float* __restrict in1,
                                           const float* __restrict in2, float w0, float w1,
                                           float w2, float* __restrict out, std::size_t n) {
    constexpr std::size_t kChunk = 8;
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk)
        for (std::size_t j = i; j < i + kChunk; ++j)
            out[j] = std::fma(w2, in2[j], std::fma(w0, in0[j], w1 * in1[j]));
    // Same expression and nesting as above, so a sample's rounding does not depend on its
    // position: with n = 20, samples 16 to 19 land here.
    for (; i < n; ++i)
        out[i] = std::fma(w2, in2[i], std::fma(w0, in0[i], w1 * in1[i]));
}

// Forced inlining compiles mixBody anew inside this function, under its instruction set.
QEL_SIMD_AVX2_FMA void mixAvx2Fma(const float* in0, const float* in1, const float* in2, float w0,
                                  float w1, float w2, float* out, std::size_t n) {
    mixBody(in0, in1, in2, w0, w1, w2, out, n);
}

void mix(const float* in0, const float* in1, const float* in2, float w0, float w1, float w2,
         float* out, std::size_t n) {
    // Checked at run time, since a CPU lacking these instructions would fault in the AVX2 copy.
    if (simd::hasAvx2Fma())
        return mixAvx2Fma(in0, in1, in2, w0, w1, w2, out, n);
    mixBody(in0, in1, in2, w0, w1, w2, out, n);
}
} // namespace

TriangleInterpolationProcessor::TriangleInterpolationProcessor(std::size_t blockSize)
    : output_(blockSize, 0.0f) {}

BufferView TriangleInterpolationProcessor::process(const BufferView& input) {
    if (input.numChannels != 3)
        throw DspException("TriangleInterpolationProcessor requires exactly three channels");
    // Shorter blocks are rejected too; both checks precede any write to output_.
    if (input.numFrames != output_.size())
        throw DspException("TriangleInterpolationProcessor input size does not match block size");

    mix(input.channels[0], input.channels[1], input.channels[2], w0_, w1_, w2_, output_.data(),
        output_.size());

    return monoView(output_.data(), output_.size());
}

// Used as given, without normalising: weights 0.5, 0.25, 0.25 on samples 1, 2, 4 give 2.
void TriangleInterpolationProcessor::setWeights(float w0, float w1, float w2) {
    w0_ = w0;
    w1_ = w1;
    w2_ = w2;
}

} // namespace tk::dsp
