#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

class SmoothConvolutionWorkspace;

// Direct convolution of one block whose impulse response glides from a
// previous to a current response across the block.
class ISmoothConvolutionProcessor : public IProcessor {
public:
    // process() for a block that continues the last: the block x (block size
    // samples) while the response glides from the last call's current
    // response (silence before the first call) to `current` (block size
    // taps). The last response is not passed again: its spectrum is kept.
    virtual BufferView continueWith(const float* x, const float* current) = 0;

    // From the next block on, works in the caller's workspace (which must be
    // of the processor's block size, else DspException, and outlive its use)
    // instead of its own. The first call releases the processor's own, so make
    // it before real-time use; later calls only switch.
    virtual void useWorkspace(SmoothConvolutionWorkspace& workspace) = 0;
};

} // namespace tk::dsp
