#pragma once

#include <vector>

#include "core/scene/IGeometryBuilder.h"
#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {

// A line from every sounding source above or below ear level down (or up)
// to the ear-level plane, in its colour at 0.55 of its alpha; stereo
// channels get none. Lines.
class SourceDropLineGeometryBuilder : public IGeometryBuilder {
public:
    // The list must outlive the builder.
    explicit SourceDropLineGeometryBuilder(const std::vector<VisualizedGesture>& gestures);

    Geometry build() const override;

private:
    const std::vector<VisualizedGesture>& gestures_;
};

} // namespace tk::qel::core
