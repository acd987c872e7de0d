#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// The low shelf that models the proximity boost of a source close to one ear.
class INearFieldFilterProcessor : public IProcessor {
public:
    // Linear gain below the shelf; 0 or less (or NaN) means 1.
    virtual void setLowFrequencyGain(float linearGain) = 0;
};

} // namespace tk::dsp
