/*
 * Delays the first channel by a time that the second channel gives in milliseconds for each
 * sample. The ring keeps its samples between calls, so delays reach back across block borders.
 */
#include "dsp/DelayLineProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/DspException.h"
#include "dsp/MonoView.h"

namespace tk::dsp {
namespace {

float checkedMaximum(float sampleRate, std::chrono::duration<double> maxDelay)
{
    const float samples = static_cast<float>(maxDelay.count() * static_cast<double>(sampleRate));
    // Must pass before the ring is sized, as converting a non-finite or negative float to size_t
    // is undefined.
    if (!std::isfinite(samples) || samples < 0.0f)
        throw DspException("DelayLineProcessor requires a finite, non-negative maximum delay");
    return samples;
}

} // namespace

DelayLineProcessor::DelayLineProcessor(float sampleRate, std::chrono::duration<double> maxDelaySeconds)
    : sampleRate_(sampleRate)
    , maxDelaySamples_(checkedMaximum(sampleRate, maxDelaySeconds))
    , ring_(static_cast<std::size_t>(std::ceil(maxDelaySamples_)) + 3)
{
}

BufferView DelayLineProcessor::process(const BufferView& input)
{
    if (input.numChannels != 2)
        throw DspException("DelayLineProcessor requires two channels (signal and delay in milliseconds)");
    const std::size_t n = input.numFrames;
    if (output_.size() != n)
        output_.resize(n);

    const float samplesPerMillisecond = sampleRate_ / 1000.0f;
    const float* x = input.channels[0];
    const float* ms = input.channels[1];
    for (std::size_t i = 0; i < n; ++i) {
        // Written before the read, so that a delay of 0 returns the current sample.
        ring_.write(x[i]);
        float d = samplesPerMillisecond * ms[i];
        // An infinite delay becomes 0, not the maximum.
        d = std::isfinite(d) ? std::clamp(d, 0.0f, maxDelaySamples_) : 0.0f;
        output_[i] = ring_.read(d);
    }

    return monoView(output_.data(), n);
}

} // namespace tk::dsp
