/*
 * A point in the plane and its straight-line distance to another: (0, 0) to (3, 4) gives 5.
 */
#pragma once

#include <cmath>

namespace tk::dsp {

struct Point {
    float x;
    float y;

    float distance(const Point& other) const noexcept {
        return std::sqrt((other.x - x) * (other.x - x) + (other.y - y) * (other.y - y));
    }
};

} // namespace tk::dsp
