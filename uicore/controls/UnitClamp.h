#pragma once

#include <cmath>

namespace tk::uicore {

// Stores `value` clamped to 0...1 in `stored` and reports whether the stored
// value changed. A NaN counts as 0, so a bad feed never leaves a bar
// unpaintable. [message thread]
inline bool storeUnitValue(float& stored, float value) {
    const float clamped = std::isnan(value) ? 0.0f : std::fmin(std::fmax(value, 0.0f), 1.0f);
    if (clamped == stored)
        return false;
    stored = clamped;
    return true;
}

} // namespace tk::uicore
