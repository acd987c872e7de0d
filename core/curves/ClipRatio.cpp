/*
 * Turns trim ratios into sample indices: trimmedRange orders and clamps both ratios before
 * converting them, because sampleIndexAt relies on its caller for the 0..1 range.
 */
#include "core/curves/ClipRatio.h"

#include <algorithm>
#include <cmath>

namespace tk::qel::core {

float clampRatio(float ratio) noexcept {
    // Written as a negation so that NaN, which fails every ordered comparison, also returns 0.
    if (!(ratio > 0.0f))
        return 0.0f;
    return std::min(ratio, 1.0f);
}

std::uint64_t sampleIndexAt(float ratio, std::uint64_t count) noexcept {
    const double index = std::floor(static_cast<double>(ratio) * static_cast<double>(count));
    return std::min(count, static_cast<std::uint64_t>(index));
}

SampleRange trimmedRange(float trimStart, float trimEnd, std::uint64_t count) noexcept {
    const float lo = clampRatio(std::min(trimStart, trimEnd));
    const float hi = clampRatio(std::max(trimStart, trimEnd));
    const std::uint64_t first = sampleIndexAt(lo, count);
    return {first, std::max(first, sampleIndexAt(hi, count))};
}

} // namespace tk::qel::core
