#pragma once

#include "core/model/app/Color.h"
#include "core/scene/IGeometryBuilder.h"

namespace tk::qel::core {

// The orientation gizmo: three segments of 0.85 from the origin towards the
// front (-z), the left (-x) and up (+y). Lines.
class AxisGizmoGeometryBuilder : public IGeometryBuilder {
public:
    explicit AxisGizmoGeometryBuilder(Color colour);

    Geometry build() const override;

private:
    Color colour_;
};

} // namespace tk::qel::core
