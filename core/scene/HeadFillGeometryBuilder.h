#pragma once

#include <vector>

#include "core/model/app/Color.h"
#include "core/scene/IGeometryBuilder.h"
#include "core/scene/MeshTriangle.h"

namespace tk::qel::core {

// The listener's head as triangles: the mesh scaled to 0.15 m wide, centred
// on the listener and turned to face the front. Triangles.
class HeadFillGeometryBuilder : public IGeometryBuilder {
public:
    // The mesh must outlive the builder.
    HeadFillGeometryBuilder(const std::vector<MeshTriangle>& mesh, Color fillColor);

    Geometry build() const override;

private:
    const std::vector<MeshTriangle>& mesh_;
    Color fillColor_;
};

} // namespace tk::qel::core
