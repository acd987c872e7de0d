#pragma once

#include <cstddef>

namespace tk::dsp {

// acc += x · h over n complex bins held as split real and imaginary arrays
// (any alignment). Not fused: the products are rounded before the sums, on
// every instruction set alike.
void multiplyAccumulateSpectra(float* accRe, float* accIm, const float* xRe, const float* xIm,
                               const float* hRe, const float* hIm, std::size_t n) noexcept;

} // namespace tk::dsp
