#pragma once

#include "dsp/reverb/IReverbTailStartLevelEstimator.h"

namespace tk::dsp {

// level = 10^(−36/20) · √((1 − absorption)^(t / τ)): the sound energy left
// after the t / τ wall reflections that happen, at mean free time
// τ = 4V / (343 · S), before the tail's onset t. Starts with a 10 × 10 × 3 m
// room and absorption 0.2.
class ReverbTailStartLevelEstimator final : public IReverbTailStartLevelEstimator {
public:
    void setRoomWidth(float metres) override;
    void setRoomDepth(float metres) override;
    void setRoomHeight(float metres) override;
    void setAbsorption(float absorption) override;
    float estimate() const override;

private:
    float width_ = 10.0f;
    float depth_ = 10.0f;
    float height_ = 3.0f;
    float absorption_ = 0.2f;
};

} // namespace tk::dsp
