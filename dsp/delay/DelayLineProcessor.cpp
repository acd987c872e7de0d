#include "dsp/delay/DelayLineProcessor.h"

#include <algorithm>
#include <cmath>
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
    std::size_t i = 0;
#if QEL_SIMD_X86
    // The scalar steps below, four at a time: a non-finite delay (|d| not at
    // most the largest float, which NaN fails too) becomes +0, a negative one
    // +0 and one above the maximum the maximum; -0 stays -0, as in std::clamp.
    const __m128 scale = _mm_set1_ps(samplesPerMillisecond);
    const __m128 maximum = _mm_set1_ps(maxDelaySamples_);
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 zero = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4) {
        const __m128 d = _mm_mul_ps(scale, _mm_loadu_ps(ms + i));
        const __m128 finite = _mm_cmple_ps(_mm_andnot_ps(sign, d), largest);
        const __m128 above = _mm_cmplt_ps(maximum, d);
        const __m128 upper = _mm_or_ps(_mm_and_ps(above, maximum), _mm_andnot_ps(above, d));
        const __m128 clamped = _mm_andnot_ps(_mm_cmplt_ps(d, zero), upper);
        _mm_storeu_ps(delays + i, _mm_and_ps(finite, clamped));
    }
#endif
    for (; i < n; ++i) {
        const float d = samplesPerMillisecond * ms[i];
        delays[i] = std::isfinite(d) ? std::clamp(d, 0.0f, maxDelaySamples_) : 0.0f;
    }
    ring_.writeAndRead(x, delays, output_.data(), n);

    return monoView(output_.data(), n);
}

} // namespace tk::dsp
