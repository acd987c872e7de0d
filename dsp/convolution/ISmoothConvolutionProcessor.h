#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

class SmoothConvolutionWorkspace;

// Direct convolution of one block whose impulse response glides from a
// previous to a current response across the block.
class ISmoothConvolutionProcessor : public IProcessor {
public:
    // From the next block on, works in the caller's workspace (which must be
    // of the processor's block size, else DspException, and outlive its use)
    // instead of its own. The first call releases the processor's own, so make
    // it before real-time use; later calls only switch.
    virtual void useWorkspace(SmoothConvolutionWorkspace& workspace) = 0;
};

} // namespace tk::dsp
