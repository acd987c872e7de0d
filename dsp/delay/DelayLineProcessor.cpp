#include "dsp/delay/DelayLineProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "dsp/base/DspException.h"
#include "dsp/base/MonoView.h"
#include "dsp/simd/Simd.h"

namespace tk::dsp {
namespace {

float checkedMaximum(float sampleRate, std::chrono::duration<double> maxDelay) {
    const float samples = static_cast<float>(maxDelay.count() * static_cast<double>(sampleRate));
    if (!std::isfinite(samples) || samples < 0.0f)
        throw DspException("DelayLineProcessor requires a finite, non-negative maximum delay");
    return samples;
}

// The scalar steps of process(), a vector V of samples at a time, for the
// whole groups of V in n (returns how many samples it did): a non-finite
// delay (|d| not at most the largest float, which NaN fails too) becomes +0,
// a negative one +0 and one above the maximum the maximum; -0 stays -0, as in
// std::clamp.
template <typename V, typename Mask>
[[gnu::always_inline]] inline std::size_t toSamplesBody(const float* ms, float scale, float maximum,
                                                        float* delays, std::size_t n) {
    constexpr std::size_t kWidth = sizeof(V) / sizeof(float);
    const V zero{};
    const V largest = std::numeric_limits<float>::max() - zero;
    const V maximums = maximum - zero; // keeps a -0 as it is
    const Mask magnitudeBits = Mask{} + 0x7fffffff;
    std::size_t i = 0;
    for (; i + kWidth <= n; i += kWidth) {
        // Copied in and out: the template argument lost the vector type's
        // alignment of a float.
        V in;
        std::memcpy(&in, ms + i, sizeof(V));
        const V d = scale * in;
        const V magnitude = reinterpret_cast<V>(reinterpret_cast<Mask>(d) & magnitudeBits);
        const V upper = maximums < d ? maximums : d;
        const V clamped = d < zero ? zero : upper;
        const V out = magnitude <= largest ? clamped : zero;
        std::memcpy(delays + i, &out, sizeof(V));
    }
    return i;
}

typedef std::int32_t DelayMask8 __attribute__((vector_size(32)));

QEL_SIMD_AVX2 std::size_t toSamplesAvx2(const float* ms, float scale, float maximum, float* delays,
                                        std::size_t n) {
    return toSamplesBody<simd::Vec8, DelayMask8>(ms, scale, maximum, delays, n);
}

std::size_t toSamplesVec4(const float* ms, float scale, float maximum, float* delays,
                          std::size_t n) {
    return toSamplesBody<simd::Vec4, simd::Vec4i>(ms, scale, maximum, delays, n);
}

} // namespace

DelayLineProcessor::DelayLineProcessor(float sampleRate,
                                       std::chrono::duration<double> maxDelaySeconds)
    : sampleRate_(sampleRate)
    , maxDelaySamples_(checkedMaximum(sampleRate, maxDelaySeconds))
    , ring_(static_cast<std::size_t>(std::ceil(maxDelaySamples_)) + 3) {}

BufferView DelayLineProcessor::process(const BufferView& input) {
    if (input.numChannels != 2)
        throw DspException(
            "DelayLineProcessor requires two channels (signal and delay in milliseconds)");
    const std::size_t n = input.numFrames;
    if (output_.size() != n) {
        output_.resize(n);
        delays_.resize(n);
    }

    // The delays first, then the ring writes and reads the whole block. They
    // go into the output buffer, which the ring's reads then replace one by
    // one (one buffer less to touch per block), unless the signal itself
    // lies there.
    const float* x = input.channels[0];
    float* delays = x == output_.data() ? delays_.data() : output_.data();
    const float samplesPerMillisecond = sampleRate_ / 1000.0f;
    const float* ms = input.channels[1];
    const std::size_t i =
        simd::hasAvx2() ? toSamplesAvx2(ms, samplesPerMillisecond, maxDelaySamples_, delays, n)
                        : toSamplesVec4(ms, samplesPerMillisecond, maxDelaySamples_, delays, n);
    for (std::size_t k = i; k < n; ++k) {
        const float d = samplesPerMillisecond * ms[k];
        delays[k] = std::isfinite(d) ? std::clamp(d, 0.0f, maxDelaySamples_) : 0.0f;
    }
    ring_.writeAndRead(x, delays, output_.data(), n);

    return monoView(output_.data(), n);
}

} // namespace tk::dsp
