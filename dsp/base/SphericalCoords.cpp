/*
 * Converts a direction in degrees and a distance to Cartesian coordinates.
 */
#include "dsp/base/SphericalCoords.h"

#include <cmath>

#include "dsp/base/Angles.h"

namespace tk::dsp {

CartesianCoords SphericalCoords::toCartesian() const {
    const float a = degreesToRadians(azimuth);
    const float e = degreesToRadians(elevation);
    // Shrinks the horizontal part as elevation grows: at 90 degrees x and y are about 0 and z is
    // the radius.
    const float cosE = std::cos(e);
    return CartesianCoords{std::sin(a) * radius * cosE, std::cos(a) * radius * cosE,
                           radius * std::sin(e)};
}

} // namespace tk::dsp
