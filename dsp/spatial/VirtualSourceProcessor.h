#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "dsp/spatial/IVirtualSourceProcessor.h"

namespace tk::dsp {

class IFactory;
class ILowPassProcessor;
class INearFieldFilterProcessor;
class IOverlapAndAddProcessor;
class ISmoothConvolutionProcessor;
class RampedDelayLine;

// Per block of T frames (channel 0 of the input; at least one channel and
// exactly T frames, else DspException):
//  1. the response (T taps; silence before setHrir) is low-passed from rest at
//     the absorption cutoff and shelved by the near-field low shelf, whose
//     memory runs on from block to block (or was, by the caller, when it
//     came through setFilteredHrir);
//  2. the block is convolved while the response glides from the last block's
//     filtered response to this one (smooth convolution + overlap-add);
//  3. the result passes the delay line with a delay ramped linearly from the
//     last block's target to this one, then a gain ramped the same way.
// The first block starts response, delay and gain at their current values.
// Runs at 48 kHz. process() allocates nothing; one thread at a time.
class VirtualSourceProcessor final : public IVirtualSourceProcessor {
public:
    // Longest propagation delay the delay line holds. The farthest source it
    // serves is the farthest fourth-order image source of the largest room:
    // rooms are at most 30 m along each axis and the source stays inside, so
    // that image lies at (4 * 30 + 15, 15, 15) m, 136.66 m away: 19,124
    // samples at 343 m/s and 48 kHz. The interaural share adds at most 64
    // samples (19,188 in all); 0.4 s = 19,200 samples covers both.
    static constexpr std::chrono::duration<double> kMaxDelay{0.4};

    VirtualSourceProcessor(std::size_t blockSize, const IFactory& factory);
    ~VirtualSourceProcessor() override;

    BufferView process(const BufferView& input) override;
    void setHrir(const float* response) override;
    void setFilteredHrir(const float* response) override;
    void setGain(float linearGain) override;
    void setTargetDelaySamples(float delaySamples) override;
    void setAbsorptionLowPassCutoff(float cutoffHz) override;
    void setNearFieldGain(float linearGain) override;
    void useWorkspace(SmoothConvolutionWorkspace& workspace) override;

private:
    std::unique_ptr<ISmoothConvolutionProcessor> convolution_;
    std::unique_ptr<IOverlapAndAddProcessor> overlapAdd_;
    std::unique_ptr<ILowPassProcessor> lowPass_;
    std::unique_ptr<INearFieldFilterProcessor> nearField_;
    std::unique_ptr<RampedDelayLine> delay_;
    std::size_t blockSize_;
    bool started_ = false;
    const float* response_ = nullptr;
    const float* filteredResponse_ = nullptr; // from setFilteredHrir, until setHrir
    float gain_ = 0.0f;
    float targetDelay_ = 0.0f;
    float absorptionCutoff_ = 0.0f;
    float nearFieldGain_ = 1.0f;
    std::vector<float> silence_; // the response before setHrir
};

} // namespace tk::dsp
