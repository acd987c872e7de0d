#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Overlap-add of consecutive frames: one frame of S samples in, H samples out.
class IOverlapAndAddProcessor : public IProcessor {};

} // namespace tk::dsp
