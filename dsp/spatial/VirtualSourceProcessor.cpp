#include "dsp/spatial/VirtualSourceProcessor.h"

#include <algorithm>

#include "dsp/base/DspConstants.h"
#include "dsp/base/DspException.h"
#include "dsp/base/IFactory.h"
#include "dsp/base/MonoView.h"
#include "dsp/convolution/IOverlapAndAddProcessor.h"
#include "dsp/convolution/ISmoothConvolutionProcessor.h"
#include "dsp/delay/RampedDelayLine.h"
#include "dsp/filters/ILowPassProcessor.h"
#include "dsp/filters/INearFieldFilterProcessor.h"

namespace tk::dsp {

// The convolution is made first: it refuses block sizes below 2 before the
// overlap-add's frame size 2T - 1 could wrap around.
VirtualSourceProcessor::VirtualSourceProcessor(std::size_t blockSize, const IFactory& factory)
    : convolution_(factory.createSmoothConvolutionProcessor(blockSize))
    , overlapAdd_(factory.createOverlapAndAddProcessor(blockSize, 2 * blockSize - 1))
    , lowPass_(factory.createLowPassProcessor(kSampleRate, blockSize))
    , nearField_(factory.createNearFieldFilterProcessor(kSampleRate, blockSize))
    , delay_(std::make_unique<RampedDelayLine>(blockSize, kMaxDelay, factory))
    , blockSize_(blockSize)
    , silence_(blockSize, 0.0f) {}

VirtualSourceProcessor::~VirtualSourceProcessor() = default;

BufferView VirtualSourceProcessor::process(const BufferView& input) {
    if (input.numChannels == 0)
        throw DspException("VirtualSourceProcessor requires at least one channel");
    if (input.numFrames != blockSize_)
        throw DspException("VirtualSourceProcessor input size does not match block size");
    const std::size_t n = blockSize_;

    // The stages are separate objects; when many sources take turns they have
    // left the caches, so ask for all of them at once rather than one by one
    // as each is called (a hint only).
    __builtin_prefetch(lowPass_.get());
    __builtin_prefetch(nearField_.get());
    __builtin_prefetch(convolution_.get());
    __builtin_prefetch(overlapAdd_.get());
    __builtin_prefetch(delay_.get());

    // The low-pass reads the response where it lies (it copies its input
    // before filtering; no processor writes into its input); before setHrir,
    // silence. The current filtered response stays in the shelf's output
    // (or the caller's buffer) until the next block.
    const float* current = filteredResponse_;
    if (current == nullptr) {
        const float* response = response_ != nullptr ? response_ : silence_.data();
        lowPass_->setCutoffFrequency(absorptionCutoff_);
        const BufferView lowPassed = lowPass_->process(monoView(const_cast<float*>(response), n));
        nearField_->setLowFrequencyGain(nearFieldGain_);
        current = nearField_->process(lowPassed).channels[0];
    }

    // The first block glides from its own response, later ones from the last
    // block's, which the convolution keeps.
    BufferView convolved;
    if (!started_) {
        started_ = true;
        BufferView convolutionInput;
        convolutionInput.channels[0] = input.channels[0];
        convolutionInput.channels[1] = const_cast<float*>(current);
        convolutionInput.channels[2] = const_cast<float*>(current);
        convolutionInput.numChannels = 3;
        convolutionInput.numFrames = n;
        convolved = convolution_->process(convolutionInput);
    } else {
        convolved = convolution_->continueWith(input.channels[0], current);
    }
    const BufferView block = overlapAdd_->process(convolved);

    return monoView(const_cast<float*>(delay_->process(block.channels[0], targetDelay_, gain_)), n);
}

void VirtualSourceProcessor::setHrir(const float* response) {
    response_ = response;
    filteredResponse_ = nullptr;
}

void VirtualSourceProcessor::setFilteredHrir(const float* response) {
    filteredResponse_ = response;
}

void VirtualSourceProcessor::setGain(float linearGain) {
    gain_ = linearGain;
}

void VirtualSourceProcessor::setTargetDelaySamples(float delaySamples) {
    targetDelay_ = delaySamples;
}

void VirtualSourceProcessor::setAbsorptionLowPassCutoff(float cutoffHz) {
    absorptionCutoff_ = cutoffHz;
}

void VirtualSourceProcessor::setNearFieldGain(float linearGain) {
    nearFieldGain_ = linearGain;
}

void VirtualSourceProcessor::useWorkspace(SmoothConvolutionWorkspace& workspace) {
    convolution_->useWorkspace(workspace);
}

} // namespace tk::dsp
