#pragma once

#include <vector>

#include "core/scene/IGeometryBuilder.h"
#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {

// A translucent level halo around every sounding source (each channel of a
// spread stereo source): a sphere of 0.06 + 0.12·L² m for a level L
// (limited to 0..1), none for a silent one, in the gesture's colour at
// 0.35 of its alpha. Triangles.
class HaloGeometryBuilder : public IGeometryBuilder {
public:
    // The list must outlive the builder.
    explicit HaloGeometryBuilder(const std::vector<VisualizedGesture>& gestures);

    Geometry build() const override;

private:
    const std::vector<VisualizedGesture>& gestures_;
};

} // namespace tk::qel::core
