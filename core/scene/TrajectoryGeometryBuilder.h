#pragma once

#include <vector>

#include "core/scene/IGeometryBuilder.h"
#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {

// Every sounding gesture's path in its own colour. Lines.
class TrajectoryGeometryBuilder : public IGeometryBuilder {
public:
    // The list must outlive the builder.
    explicit TrajectoryGeometryBuilder(const std::vector<VisualizedGesture>& gestures);

    Geometry build() const override;

private:
    const std::vector<VisualizedGesture>& gestures_;
};

} // namespace tk::qel::core
