/*
 * Converts a point to angles and radius; the early return keeps z / r from dividing by zero.
 */
#include "dsp/base/CartesianCoords.h"

#include <cmath>

#include "dsp/base/Angles.h"

namespace tk::dsp {

SphericalCoords CartesianCoords::toSpherical() const {
    const float r = std::sqrt(x * x + y * y + z * z);
    if (r < 1e-6f)
        return SphericalCoords{0.0f, 0.0f, 0.0f};
    // x comes first because azimuth starts at +y: (1, 0, 0) gives 90 degrees.
    return SphericalCoords{radiansToDegrees(std::atan2(x, y)), radiansToDegrees(std::asin(z / r)),
                           r};
}

} // namespace tk::dsp
