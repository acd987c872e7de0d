#include "dsp/base/SphericalCoords.h"

#include <cmath>

namespace tk::dsp {
namespace {
// The library's single-precision pi (degrees and radians convert through it).
constexpr float pi = 3.1415927f;

float toRadians(float degrees) {
    return degrees * pi / 180.0f;
}
} // namespace

CartesianCoords SphericalCoords::toCartesian() const {
    const float a = toRadians(azimuth);
    const float e = toRadians(elevation);
    const float cosE = std::cos(e);
    return CartesianCoords{std::sin(a) * radius * cosE, std::cos(a) * radius * cosE,
                           radius * std::sin(e)};
}

} // namespace tk::dsp
