#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// A second-order Butterworth low-pass applied to one impulse response at a time.
class ILowPassProcessor : public IProcessor {
public:
    // Hz; at most sampleRate * 0.5 * 0.999. 0 or less passes the input through.
    virtual void setCutoffFrequency(float cutoffHz) = 0;
};

} // namespace tk::dsp
