#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// One second-order section (RBJ audio-EQ cookbook designs), filtering channel 0
// of its input with state kept from call to call.
class IBiquadFilterProcessor : public IProcessor {
public:
    // Hz; clamped to 0.001 .. sampleRate * 0.5 * 0.999.
    virtual void setCutoff(float cutoffHz) = 0;
    // At least 0.001.
    virtual void setQ(float q) = 0;
    // Linear amplitude ratio (1 is flat), used by the shelves and the peak.
    virtual void setGain(float linearGain) = 0;
};

} // namespace tk::dsp
