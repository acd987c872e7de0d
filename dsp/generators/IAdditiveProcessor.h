#pragma once

#include <cstddef>

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Shapes a phase into a sum of five harmonics.
class IAdditiveProcessor : public IProcessor {
public:
    // index 0..4 (harmonics 1..5); larger indices are ignored.
    virtual void setHarmonic(std::size_t index, float amplitude) = 0;
};

} // namespace tk::dsp
