#pragma once

#include "core/model/app/Color.h"
#include "core/scene/IGeometryBuilder.h"

namespace tk::qel::core {

// The room as a wire box with a one-metre grid on floor, ceiling and walls.
// Each side is first limited to 1..30 m; grid lines lie at the whole metres
// strictly inside the box, so none lies on an edge. The 12 edges are drawn
// in the midpoint of the two edge colours. Lines.
class GridGeometryBuilder : public IGeometryBuilder {
public:
    // The three floats (metres) must outlive the builder.
    GridGeometryBuilder(const float& width, const float& height, const float& depth,
                        Color gridColor, Color edgeColorA, Color edgeColorB);

    Geometry build() const override;

private:
    const float& roomWidth_;
    const float& roomHeight_;
    const float& roomDepth_;
    Color gridColor_;
    Color edgeColor_;
};

} // namespace tk::qel::core
