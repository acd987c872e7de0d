#pragma once

#include <vector>

#include "core/model/app/Color.h"
#include "core/scene/IGeometryBuilder.h"
#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {

// A marker sphere of 0.06 m at every sounding gesture's position in its
// colour; a spread stereo source gets one at each channel instead and a
// 0.04 m sphere at its centre in the midpoint of its colour and the blend
// colour. Triangles.
class SourceGeometryBuilder : public IGeometryBuilder {
public:
    // The list must outlive the builder.
    SourceGeometryBuilder(const std::vector<VisualizedGesture>& gestures, Color blendColor);

    Geometry build() const override;

private:
    const std::vector<VisualizedGesture>& gestures_;
    Color blendColor_;
};

} // namespace tk::qel::core
