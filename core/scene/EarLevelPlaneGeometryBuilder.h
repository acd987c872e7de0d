#pragma once

#include "core/model/app/Color.h"
#include "core/scene/IGeometryBuilder.h"

namespace tk::qel::core {

// The translucent plane at ear level (y = 0) across the room's floor area,
// each side limited to 1..30 m, in the plane colour at 0.12 of its alpha.
// Triangles.
class EarLevelPlaneGeometryBuilder : public IGeometryBuilder {
public:
    // The two floats (metres) must outlive the builder.
    EarLevelPlaneGeometryBuilder(const float& width, const float& depth, Color planeColor);

    Geometry build() const override;

private:
    const float& roomWidth_;
    const float& roomDepth_;
    Color planeColor_;
};

} // namespace tk::qel::core
