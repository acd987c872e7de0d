#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Direct convolution of one block whose impulse response glides from a
// previous to a current response across the block.
class ISmoothConvolutionProcessor : public IProcessor {};

} // namespace tk::dsp
