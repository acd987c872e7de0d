#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Shapes a phase into a blend of sine, saw, triangle and square.
class IWaveInterpolatorProcessor : public IProcessor {
public:
    // A point in the unit square whose corners are sine (0, 0), saw (1, 0),
    // triangle (0, 1) and square (1, 1).
    virtual void setPosition(float x, float y) = 0;
};

} // namespace tk::dsp
