#pragma once

namespace tk::dsp {

struct SphericalCoords;

// A point in the library's Cartesian frame: +y is the azimuth origin, azimuth
// turns from +y towards +x, +z is up.
struct CartesianCoords {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Azimuth in (-180, 180] degrees, elevation in [-90, 90] degrees, radius in
    // metres; a point closer than 1e-6 to the origin gives (0, 0, 0).
    SphericalCoords toSpherical() const;
};

} // namespace tk::dsp

// Included last so that either header alone gives both complete types.
#include "dsp/base/SphericalCoords.h"
