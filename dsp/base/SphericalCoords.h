#pragma once

#include "dsp/base/CartesianCoords.h"

namespace tk::dsp {

// A direction and distance: azimuth and elevation in degrees, radius in metres.
struct SphericalCoords {
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float radius = 0.0f;

    // x = sin(azimuth)·radius·cos(elevation), y = cos(azimuth)·radius·cos(elevation),
    // z = radius·sin(elevation): azimuth runs from +y towards +x.
    CartesianCoords toCartesian() const;
};

} // namespace tk::dsp
