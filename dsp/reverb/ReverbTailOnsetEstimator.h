#pragma once

#include "dsp/reverb/IReverbTailOnsetEstimator.h"

namespace tk::dsp {

// Onset = (12 + 20 · V / S) ms for a shoebox of volume V and wall area S,
// returned in samples at a fixed 48000 Hz. Starts with a 10 × 10 × 3 m room.
class ReverbTailOnsetEstimator final : public IReverbTailOnsetEstimator {
public:
    void setRoomWidth(float metres) override;
    void setRoomDepth(float metres) override;
    void setRoomHeight(float metres) override;
    float estimate() const override;

private:
    float width_ = 10.0f;
    float depth_ = 10.0f;
    float height_ = 3.0f;
};

} // namespace tk::dsp
