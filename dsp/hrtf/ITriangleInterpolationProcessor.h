#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Mixes three equal-length inputs with three weights (the barycentric weights
// of a triangle's corners): out = w0·in0 + w1·in1 + w2·in2.
class ITriangleInterpolationProcessor : public IProcessor {
public:
    // Kept until set again.
    virtual void setWeights(float w0, float w1, float w2) = 0;
};

} // namespace tk::dsp
