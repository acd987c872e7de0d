#pragma once

#include <cstddef>

namespace tk::dsp {

// out[i] += x[i] for i < n; x and out must not overlap. Eight at a time in
// 256-bit registers where the processor has them; each element gets the same
// single addition either way. Allocates nothing.
void addInto(const float* x, float* out, std::size_t n) noexcept;

} // namespace tk::dsp
