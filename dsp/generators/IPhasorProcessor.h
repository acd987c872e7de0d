#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Turns trigger pulses into phase ramps of the measured periods.
class IPhasorProcessor : public IProcessor {
public:
    // Fraction of a period in which the phase rises from 0 to 1; applies to
    // ramps that start later.
    virtual void setDutyCycle(float duty) = 0;
};

} // namespace tk::dsp
