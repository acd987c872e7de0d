/*
 * Computes a box room's size figures and tail onset, and bounds unusable inputs.
 */
#include "dsp/spatial/RoomGeometry.h"

#include <algorithm>
#include <cmath>

namespace tk::dsp {

RoomGeometry RoomGeometry::of(float width, float depth, float height) {
    return {width * depth * height, 2.0f * (width * depth + width * height + depth * height)};
}

float RoomGeometry::onsetMilliseconds() const {
    return 12.0f + 20.0f * volume / surface;
}

float RoomGeometry::sanitizedSide(float metres) {
    // std::max would hand a NaN back, since comparing with NaN is false, hence the separate test.
    return std::isnan(metres) ? 0.01f : std::max(metres, 0.01f);
}

float RoomGeometry::unitRatio(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

} // namespace tk::dsp
