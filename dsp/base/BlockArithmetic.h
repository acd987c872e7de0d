#pragma once

#include <cstddef>

namespace tk::dsp {

// out[i] += x[i] for i < n; x and out must not overlap. Fixed-length chunks,
// which the compiler vectorises even where it would not vectorise the plain
// loop; each element gets the same single addition either way.
inline void addInto(const float* __restrict x, float* __restrict out, std::size_t n) noexcept {
    constexpr std::size_t kChunk = 8;
    std::size_t i = 0;
    for (; i + kChunk <= n; i += kChunk)
        for (std::size_t j = i; j < i + kChunk; ++j)
            out[j] += x[j];
    for (; i < n; ++i)
        out[i] += x[i];
}

} // namespace tk::dsp
