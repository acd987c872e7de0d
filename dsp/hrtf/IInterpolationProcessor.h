#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Crossfades two equal-length inputs: out = (1 - w)·in0 + w·in1.
class IInterpolationProcessor : public IProcessor {
public:
    // The weight of the second input; kept until set again.
    virtual void setWeight(float weight) = 0;
};

} // namespace tk::dsp
