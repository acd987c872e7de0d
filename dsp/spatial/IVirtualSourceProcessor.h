#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

class SmoothConvolutionWorkspace;

// One ear of a moving source: filters the ear's impulse response, convolves
// the block while gliding from the last block's response to this one, and
// applies a propagation delay and a gain ramped across the block.
// The setters only store; process() applies them.
class IVirtualSourceProcessor : public IProcessor {
public:
    // The ear's impulse response (block size taps), read at the next process().
    virtual void setHrir(const float* response) = 0;
    // In place of setHrir(): a response the caller has already low-passed and
    // shelved (block size taps, read at the next process()), which the ear
    // convolves as it stands; its own filters stay idle until setHrir().
    virtual void setFilteredHrir(const float* response) = 0;
    virtual void setGain(float linearGain) = 0;
    virtual void setTargetDelaySamples(float delaySamples) = 0;
    // Hz; 0 means no low-pass.
    virtual void setAbsorptionLowPassCutoff(float cutoffHz) = 0;
    virtual void setNearFieldGain(float linearGain) = 0;
    // The convolution's workspace (see ISmoothConvolutionProcessor::useWorkspace).
    virtual void useWorkspace(SmoothConvolutionWorkspace& workspace) = 0;
};

} // namespace tk::dsp
