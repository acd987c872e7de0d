#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

class SmoothConvolutionWorkspace;

// One mono point source moving around the listener, rendered to two ears.
// process() takes channel 0 (the database's response length in frames) and
// returns two channels (left, right) of the same length. Setters store;
// changes glide in over the next block.
class IBinauralVirtualSourceProcessor : public IProcessor {
public:
    // Degrees, clockwise seen from above: 0 in front, 90 on the listener's right.
    virtual void setAzimuth(float degrees) = 0;
    // Degrees, positive upwards.
    virtual void setElevation(float degrees) = 0;
    virtual void setGain(float linearGain) = 0;
    // Metres.
    virtual void setDistance(float metres) = 0;
    // Propagation delay to reach, in samples at 48 kHz.
    virtual void setTargetDelaySamples(float delaySamples) = 0;
    // Hz; 0 or less means only the distance's own air absorption.
    virtual void setAbsorptionLowPassCutoff(float cutoffHz) = 0;
    // 0..1: how fast the delay may follow its target (Doppler strength).
    virtual void setDopplerAmount(float amount) = 0;
    // The workspace both ears convolve in (see
    // ISmoothConvolutionProcessor::useWorkspace); a source starts with one of
    // its own, which the first call releases.
    virtual void useWorkspace(SmoothConvolutionWorkspace& workspace) = 0;
};

} // namespace tk::dsp
