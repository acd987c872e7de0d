#pragma once

#include <cstdint>

namespace tk::qel::core {

// A ratio 0..1 from user or model input: values below 0 and NaN give 0,
// values above 1 give 1. (NaN must not reach a float-to-integer conversion.)
float clampRatio(float ratio) noexcept;

// floor(ratio · count) for a ratio already clamped to 0..1, exact for every
// 64-bit sample count that a clip can have (computed in 64-bit float).
std::uint64_t sampleIndexAt(float ratio, std::uint64_t count) noexcept;

// The samples [first, last) of `count` that two trim ratios keep, the ratios
// clamped to 0..1 and taken in either order; first == last when nothing is
// kept.
struct SampleRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};
SampleRange trimmedRange(float trimStart, float trimEnd, std::uint64_t count) noexcept;

} // namespace tk::qel::core
