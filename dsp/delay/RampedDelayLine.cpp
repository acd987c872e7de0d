#include "dsp/delay/RampedDelayLine.h"

#include "dsp/base/DspConstants.h"
#include "dsp/base/IFactory.h"
#include "dsp/base/StereoView.h"
#include "dsp/delay/IDelayLineProcessor.h"
#include "dsp/simd/FusedKernels.h"

namespace tk::dsp {
namespace {

// Samples to milliseconds at 48 kHz (1 / 48 in float).
constexpr float kMillisecondsPerSample = 0.020833334f;

} // namespace

RampedDelayLine::RampedDelayLine(std::size_t blockSize, std::chrono::duration<double> maxDelay,
                                 const IFactory& factory)
    : delayLine_(factory.createDelayLineProcessor(kSampleRate, maxDelay))
    , blockSize_(blockSize)
    , output_(blockSize, 0.0f) {
    // The delay line sizes its output at its first block: give it one now, so
    // that process() never allocates. Zeros written into its all-zero ring
    // change nothing.
    std::vector<float> silence(blockSize, 0.0f);
    delayLine_->process(stereoView(silence.data(), output_.data(), blockSize));
}

RampedDelayLine::~RampedDelayLine() = default;

const float* RampedDelayLine::process(const float* in, float targetDelaySamples,
                                      float gain) noexcept {
    const std::size_t n = blockSize_;
    if (!started_) {
        previousDelay_ = targetDelaySamples;
        previousGain_ = gain;
        started_ = true;
    }
    // The delay curve lives in the output buffer until the gain ramp
    // replaces it (each buffer touched per block costs memory traffic when
    // many sources take turns).
    kernels::linearRampScaled(previousDelay_, targetDelaySamples, kMillisecondsPerSample,
                              output_.data(), n);
    const float* delayed =
        delayLine_->process(stereoView(const_cast<float*>(in), output_.data(), n)).channels[0];
    kernels::linearRampTimes(previousGain_, gain, delayed, output_.data(), n);
    previousDelay_ = targetDelaySamples;
    previousGain_ = gain;
    return output_.data();
}

} // namespace tk::dsp
