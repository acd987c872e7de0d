#pragma once

#include "core/scene/Geometry.h"

namespace tk::qel::core {

// Makes one layer of the 3D scene. A builder keeps references to live data
// (room size, head mesh, sounding gestures) and reads them afresh at every
// build, so the data must outlive it. Called on the thread that renders;
// the data it reads must not change during the call.
class IGeometryBuilder {
public:
    virtual ~IGeometryBuilder() = default;

    virtual Geometry build() const = 0;
};

} // namespace tk::qel::core
