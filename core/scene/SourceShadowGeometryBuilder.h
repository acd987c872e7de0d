#pragma once

#include <vector>

#include "core/scene/IGeometryBuilder.h"
#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {

// A disc of 0.2 m on the ear-level plane under every sounding source, in its
// colour at 0.4 of its alpha. Triangles.
class SourceShadowGeometryBuilder : public IGeometryBuilder {
public:
    // The list must outlive the builder.
    explicit SourceShadowGeometryBuilder(const std::vector<VisualizedGesture>& gestures);

    Geometry build() const override;

private:
    const std::vector<VisualizedGesture>& gestures_;
};

} // namespace tk::qel::core
