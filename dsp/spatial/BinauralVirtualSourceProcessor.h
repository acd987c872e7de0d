#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dsp/convolution/PairedSmoothConvolution.h"
#include "dsp/filters/EarResponseFilters.h"
#include "dsp/spatial/IBinauralVirtualSourceProcessor.h"

namespace tk::dsp {

class IFactory;
class IHrtfDatabase;
class RampedDelayLine;
class SmoothConvolutionWorkspace;

// Per block: looks up the direction's response pair, splits the interaural
// delay between the ears (the later ear is delayed, at most 64 samples),
// filters both ears' responses together (EarResponseFilters), and renders
// each ear as a VirtualSourceProcessor does, with
//  - gain / max(distance, 0.3 m) (spherical spreading, no closer than 0.3 m),
//  - an air-absorption low-pass of 20 kHz * e^(-0.05 distance) within
//    1..24 kHz, or the absorption cutoff if that is lower,
//  - a near-field low-shelf gain d / r_ear from the distance r_ear of each ear
//    (head radius 0.0875 m) to the source, which raises the nearer ear,
//  - a propagation delay that follows its target by at most the Doppler step
//    per block (2 m/s of radial speed at amount 0, the speed of sound at 1).
// Both ears' smooth convolutions run as one PairedSmoothConvolution (three
// complex transforms per block for the pair), equal to the separate ears'
// within float rounding. A new source is silent until setGain or
// setDistance; the first block starts the delay at its target. The database must outlive the
// source, and the source must be processed on one thread at a time. process() allocates nothing
// (the database's lookup aside) and needs at least one channel of the response length (DspException
// otherwise).
class BinauralVirtualSourceProcessor final : public IBinauralVirtualSourceProcessor {
public:
    BinauralVirtualSourceProcessor(const IHrtfDatabase& database, const IFactory& factory);
    ~BinauralVirtualSourceProcessor() override;

    BufferView process(const BufferView& input) override;
    void setAzimuth(float degrees) override;
    void setElevation(float degrees) override;
    void setGain(float linearGain) override;
    void setDistance(float metres) override;
    void setTargetDelaySamples(float delaySamples) override;
    void setAbsorptionLowPassCutoff(float cutoffHz) override;
    void setDopplerAmount(float amount) override;
    void useWorkspace(SmoothConvolutionWorkspace& workspace) override;

private:
    void applyGain();
    void applyCutoff();
    void advanceDelay();

    const IHrtfDatabase& database_;
    std::size_t responseLength_;
    float azimuth_ = 0.0f;
    float elevation_ = 0.0f;
    float gain_ = 1.0f;
    float distance_ = 1.0f;
    float targetDelay_ = 0.0f;
    float absorptionCutoff_ = 0.0f;
    float currentDelay_ = 0.0f;
    float maxDelayStep_;
    bool delayStarted_ = false;
    // The database's memory of where the last direction was found.
    std::size_t lastTriangle_ = SIZE_MAX;
    float earGain_ = 0.0f; // silent until setGain or setDistance
    bool started_ = false;
    // Both ears' low-pass and near-field shelf, run together; the ears
    // convolve what they leave.
    EarResponseFilters filters_;
    PairedSmoothConvolution convolution_;
    std::unique_ptr<RampedDelayLine> leftDelay_;
    std::unique_ptr<RampedDelayLine> rightDelay_;
};

} // namespace tk::dsp
