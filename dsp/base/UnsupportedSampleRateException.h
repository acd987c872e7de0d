#pragma once

#include "dsp/base/DspException.h"

namespace tk::dsp {

// Raised when a component that only runs at 48 kHz is asked for another rate.
class UnsupportedSampleRateException : public DspException {
public:
    explicit UnsupportedSampleRateException(double sampleRate);
};

} // namespace tk::dsp
