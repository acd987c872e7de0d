#pragma once

#include <cmath>

namespace tk::qel::core {

// A point in view pixels.
struct Point2D {
    float x = 0.0f;
    float y = 0.0f;

    // The Euclidean distance in pixels, in single precision.
    float getDistanceFrom(const Point2D& other) const {
        const float dx = other.x - x;
        const float dy = other.y - y;
        return std::sqrt(dx * dx + dy * dy);
    }

    bool operator==(const Point2D&) const = default;
};

} // namespace tk::qel::core
