#pragma once

#include "dsp/base/IProcessor.h"

namespace tk::dsp {

// Splits channel 0 of its input into octave-spaced bands: process() returns
// one channel per band, band 0 the lowest, with the input's frame count.
class IFilterBankProcessor : public IProcessor {};

} // namespace tk::dsp
