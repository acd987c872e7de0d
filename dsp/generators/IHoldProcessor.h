#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Turns trigger pulses into held amplitude levels.
class IHoldProcessor : public IProcessor {
public:
    // Amplitudes below the gate hold 0.
    virtual void setGate(float gate) = 0;
    // Amplitudes at or above the limit are boosted (see setBoost).
    virtual void setBoostLimit(float limit) = 0;
    // A boosted amplitude x becomes x + (1 - x) * boost.
    virtual void setBoost(float boost) = 0;
};

} // namespace tk::dsp
