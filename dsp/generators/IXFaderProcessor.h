#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Mixes two signals.
class IXFaderProcessor : public IProcessor {
public:
    // 1 gives the first signal, 0 the second.
    virtual void setMix(float mix) = 0;
};

} // namespace tk::dsp
