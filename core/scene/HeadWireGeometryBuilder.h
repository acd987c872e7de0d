#pragma once

#include <vector>

#include "core/model/app/Color.h"
#include "core/scene/IGeometryBuilder.h"
#include "core/scene/MeshTriangle.h"

namespace tk::qel::core {

// The listener's head as the three edges of every mesh triangle, placed as
// the filled head is. Lines.
class HeadWireGeometryBuilder : public IGeometryBuilder {
public:
    // The mesh must outlive the builder.
    HeadWireGeometryBuilder(const std::vector<MeshTriangle>& mesh, Color wireColor);

    Geometry build() const override;

private:
    const std::vector<MeshTriangle>& mesh_;
    Color wireColor_;
};

} // namespace tk::qel::core
