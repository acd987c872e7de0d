#include "dsp/base/CartesianCoords.h"

#include <cmath>

namespace tk::dsp {
namespace {
// The library's single-precision pi (degrees and radians convert through it).
constexpr float pi = 3.1415927f;
} // namespace

SphericalCoords CartesianCoords::toSpherical() const {
    const float r = std::sqrt(x * x + y * y + z * z);
    if (r < 1e-6f)
        return SphericalCoords{0.0f, 0.0f, 0.0f};
    return SphericalCoords{std::atan2(x, y) * 180.0f / pi, std::asin(z / r) * 180.0f / pi, r};
}

} // namespace tk::dsp
