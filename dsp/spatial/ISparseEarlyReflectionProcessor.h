#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Image-source early reflections of a shoebox room up to fourth order, each
// rendered binaurally. process() takes the mono source in channel 0 (one block
// of the database's response length) and returns (left, right).
class ISparseEarlyReflectionProcessor : public IProcessor {
public:
    // The source's direction (degrees) and distance (metres) from the listener.
    virtual void setAzimuth(float degrees) = 0;
    virtual void setElevation(float degrees) = 0;
    virtual void setDistance(float metres) = 0;
    // Metres; the listener stands in the middle of the room.
    virtual void setRoomWidth(float metres) = 0;
    virtual void setRoomDepth(float metres) = 0;
    virtual void setRoomHeight(float metres) = 0;
    // Linear gain of every reflection.
    virtual void setReflectionLevel(float linearGain) = 0;
    // 0..1: how much each wall bounce darkens a reflection (18 kHz halved per
    // order at 0 down to 4.5 kHz at 1 for the first order).
    virtual void setAbsorptionLowPassCutoff(float amount) = 0;
    // 0..1: the share of amplitude a wall absorbs per bounce.
    virtual void setAbsorptionCoef(float absorption) = 0;
    virtual void setFirstOrderReflectionEnabled(bool enabled) = 0;
    virtual void setSecondOrderReflectionEnabled(bool enabled) = 0;
    virtual void setThirdOrderReflectionEnabled(bool enabled) = 0;
    virtual void setFourthOrderReflectionEnabled(bool enabled) = 0;
    // Passed to every image source at once (0..1).
    virtual void setDopplerAmount(float amount) = 0;
};

} // namespace tk::dsp
