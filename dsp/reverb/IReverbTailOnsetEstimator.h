#pragma once

namespace tk::dsp {

// When the reverb tail starts after the direct sound, from the room's size.
class IReverbTailOnsetEstimator {
public:
    virtual ~IReverbTailOnsetEstimator() = default;

    // Metres, each at least 0.01.
    virtual void setRoomWidth(float metres) = 0;
    virtual void setRoomDepth(float metres) = 0;
    virtual void setRoomHeight(float metres) = 0;
    // The onset in samples at 48000 Hz.
    virtual float estimate() const = 0;
};

} // namespace tk::dsp
