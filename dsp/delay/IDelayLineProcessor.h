#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// A delay line with a fractional delay given per sample.
class IDelayLineProcessor : public IProcessor {};

} // namespace tk::dsp
