#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace tk::qel {

// Equal within the smallest normal float, or within one float epsilon
// relative to the larger of the two magnitudes. Not a NaN-equal test: a NaN
// equals nothing. [any thread]
inline bool approximatelyEqual(float a, float b) {
    const float difference = std::abs(a - b);
    return difference < std::numeric_limits<float>::min() ||
           difference <= std::numeric_limits<float>::epsilon() * std::max(std::abs(a), std::abs(b));
}

} // namespace tk::qel
