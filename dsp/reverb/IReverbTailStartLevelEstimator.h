#pragma once

namespace tk::dsp {

// How loud the reverb tail starts, from the room's size and wall absorption.
class IReverbTailStartLevelEstimator {
public:
    virtual ~IReverbTailStartLevelEstimator() = default;

    // Metres, each at least 0.01.
    virtual void setRoomWidth(float metres) = 0;
    virtual void setRoomDepth(float metres) = 0;
    virtual void setRoomHeight(float metres) = 0;
    // 0..1.
    virtual void setAbsorption(float absorption) = 0;
    // Linear amplitude.
    virtual float estimate() const = 0;
};

} // namespace tk::dsp
