#include "dsp/spatial/BinauralVirtualSourceProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/base/Angles.h"
#include "dsp/base/DspConstants.h"
#include "dsp/base/DspException.h"
#include "dsp/base/IFactory.h"
#include "dsp/base/StereoView.h"
#include "dsp/delay/RampedDelayLine.h"
#include "dsp/hrtf/IHrtfDatabase.h"
#include "dsp/spatial/VirtualSourceProcessor.h"

namespace tk::dsp {
namespace {

constexpr float kMinimumDistance = 0.3f;     // metres
constexpr float kMaxInterauralDelay = 64.0f; // samples

// Largest change of the delay per sample: v / c for a radial speed
// v = 2 * 171.5^amount m/s, from 2 m/s at amount 0 up to the speed of sound
// (343 m/s, one sample of delay per sample) at amount 1.
float delayStepPerSample(float amount) {
    if (amount < 0.0f)
        return 2.0f / kSpeedOfSound;
    return 2.0f * std::pow(171.5f, std::min(amount, 1.0f)) / kSpeedOfSound;
}

// Distance ratio d / r_ear for an ear whose direction has cosine c with the
// source: r_ear^2 = d^2 + a^2 - 2 a d c with head radius a = 0.0875 m.
float nearFieldGain(float d, float c) {
    const float r = std::sqrt(std::fma(-0.175f * d, c, d * d + 0.00765625f));
    return r < 1e-6f ? 1.0f : d / r;
}

} // namespace

BinauralVirtualSourceProcessor::BinauralVirtualSourceProcessor(const IHrtfDatabase& database,
                                                               const IFactory& factory)
    : database_(database)
    , responseLength_(database.lookup(0.0f, 0.0f).length)
    , maxDelayStep_(static_cast<float>(responseLength_))
    , filters_(kSampleRate, responseLength_)
    , convolution_(responseLength_)
    , leftDelay_(std::make_unique<RampedDelayLine>(responseLength_,
                                                   VirtualSourceProcessor::kMaxDelay, factory))
    , rightDelay_(std::make_unique<RampedDelayLine>(responseLength_,
                                                    VirtualSourceProcessor::kMaxDelay, factory)) {}

BinauralVirtualSourceProcessor::~BinauralVirtualSourceProcessor() = default;

BufferView BinauralVirtualSourceProcessor::process(const BufferView& input) {
    if (input.numChannels == 0)
        throw DspException("BinauralVirtualSourceProcessor requires at least one channel");
    if (input.numFrames != responseLength_)
        throw DspException("BinauralVirtualSourceProcessor input size does not match block size");

    // The ears' state comes next; when many sources take turns it has left
    // the caches, and the lookup gives it time to arrive (a hint only).
    __builtin_prefetch(leftDelay_.get());
    __builtin_prefetch(rightDelay_.get());
    const Hrir response = database_.lookupNear(azimuth_, elevation_, lastTriangle_);
    // The ears read responseLength_ taps from these pointers.
    if (response.length != responseLength_)
        throw DspException(
            "BinauralVirtualSourceProcessor response length does not match block size");
    advanceDelay();

    // Positive: the right ear hears later. A broken (non-finite) value counts as 0.
    const float interaural =
        std::isfinite(response.delay)
            ? std::clamp(response.delay, -kMaxInterauralDelay, kMaxInterauralDelay)
            : 0.0f;
    const float leftDelay = currentDelay_ + std::max(-interaural, 0.0f);
    const float rightDelay = currentDelay_ + std::max(interaural, 0.0f);

    // lambda is the cosine between the source direction and the interaural
    // axis pointing right. The right ear takes +lambda and the left -lambda, so
    // the ear nearer to the source gets the shorter path and the shelf boost:
    // at azimuth 90 (the listener's right) the right ear.
    const float d = std::max(distance_, kMinimumDistance);
    const float azimuth = degreesToRadians(azimuth_);
    const float elevation = degreesToRadians(elevation_);
    const float lambda = std::clamp(std::sin(azimuth) * std::cos(elevation), -1.0f, 1.0f);
    filters_.setNearFieldGains(nearFieldGain(d, -lambda), nearFieldGain(d, lambda));
    // The filters write straight into the convolution's transform input.
    filters_.process(response.left, response.right, convolution_.responseInputLeft(),
                     convolution_.responseInputRight());

    // The first block glides from its own responses, later ones from the
    // last block's, whose spectrum the convolution keeps.
    if (!started_) {
        convolution_.startFromWritten();
        started_ = true;
    }
    convolution_.continueWithWritten(input.channels[0]);
    convolution_.addPreviousTail();
    return stereoView(
        const_cast<float*>(leftDelay_->process(convolution_.left(), leftDelay, earGain_)),
        const_cast<float*>(rightDelay_->process(convolution_.right(), rightDelay, earGain_)),
        responseLength_);
}

void BinauralVirtualSourceProcessor::setAzimuth(float degrees) {
    azimuth_ = degrees;
}

void BinauralVirtualSourceProcessor::setElevation(float degrees) {
    elevation_ = degrees;
}

void BinauralVirtualSourceProcessor::setGain(float linearGain) {
    gain_ = linearGain;
    applyGain();
}

void BinauralVirtualSourceProcessor::setDistance(float metres) {
    distance_ = metres;
    applyGain();
    applyCutoff();
}

void BinauralVirtualSourceProcessor::setTargetDelaySamples(float delaySamples) {
    targetDelay_ = delaySamples;
}

void BinauralVirtualSourceProcessor::setAbsorptionLowPassCutoff(float cutoffHz) {
    absorptionCutoff_ = cutoffHz;
    applyCutoff();
}

void BinauralVirtualSourceProcessor::setDopplerAmount(float amount) {
    maxDelayStep_ = static_cast<float>(responseLength_) * delayStepPerSample(amount);
}

void BinauralVirtualSourceProcessor::useWorkspace(SmoothConvolutionWorkspace& workspace) {
    convolution_.useWorkspace(workspace);
}

void BinauralVirtualSourceProcessor::applyGain() {
    earGain_ = gain_ * (1.0f / std::max(distance_, kMinimumDistance));
}

void BinauralVirtualSourceProcessor::applyCutoff() {
    // Air absorption: 20 kHz at the head, falling by e per 20 m.
    const float fromDistance =
        std::clamp(20000.0f * std::exp(-0.05f * std::max(distance_, 0.0f)), 1000.0f, 24000.0f);
    const float cutoff =
        absorptionCutoff_ > 0.0f ? std::min(fromDistance, absorptionCutoff_) : fromDistance;
    filters_.setLowPassCutoff(cutoff);
}

void BinauralVirtualSourceProcessor::advanceDelay() {
    if (!delayStarted_) {
        currentDelay_ = targetDelay_;
        delayStarted_ = true;
        return;
    }
    const float change = targetDelay_ - currentDelay_;
    currentDelay_ += std::max(-maxDelayStep_, std::min(change, maxDelayStep_));
}

} // namespace tk::dsp
