#pragma once

#include <cstddef>

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Turns a signal into pulses at its zero crossings.
class IZeroXProcessor : public IProcessor {
public:
    // Crossings to pass over between two reported ones.
    virtual void setSkip(std::size_t crossings) = 0;
    // Samples that must lie between two counted crossings.
    virtual void setMinLength(std::size_t samples) = 0;
};

} // namespace tk::dsp
