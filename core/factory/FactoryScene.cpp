/*
 * Creates the parts of the 3D scene: geometry builders for the room, head, axes and gestures, plus
 * the camera, caption and gizmo helpers. Builders come back as IGeometryBuilder, so the renderer
 * can treat them alike, while the helpers have interfaces of their own. Dimensions, meshes and
 * gesture lists are passed by const reference without being copied here, and colours are passed by
 * value. Data passed by reference therefore has to live as long as a builder refers to it.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/scene/AxisGizmoGeometryBuilder.h"
#include "core/scene/AxisGizmoLayout.h"
#include "core/scene/CaptionCache.h"
#include "core/scene/CaptionLayout.h"
#include "core/scene/EarLevelPlaneGeometryBuilder.h"
#include "core/scene/GridGeometryBuilder.h"
#include "core/scene/HaloGeometryBuilder.h"
#include "core/scene/HeadFillGeometryBuilder.h"
#include "core/scene/HeadWireGeometryBuilder.h"
#include "core/scene/OrbitCamera.h"
#include "core/scene/SourceDropLineGeometryBuilder.h"
#include "core/scene/SourceGeometryBuilder.h"
#include "core/scene/SourceShadowGeometryBuilder.h"
#include "core/scene/TrajectoryGeometryBuilder.h"

namespace tk::qel::core {

// The dimensions are forwarded as const float references, so a builder that keeps them sees later
// changes of the caller's variables. A literal such as 4.0f would bind too, but it is gone once
// the calling statement ends.
std::unique_ptr<IGeometryBuilder>
Factory::createGridGeometryBuilder(const float& width, const float& height, const float& depth,
                                   Color gridColor, Color edgeColorA, Color edgeColorB) const {
    return std::make_unique<GridGeometryBuilder>(width, height, depth, gridColor, edgeColorA,
                                                 edgeColorB);
}

std::unique_ptr<IGeometryBuilder> Factory::createAxisGizmoGeometryBuilder(Color colour) const {
    return std::make_unique<AxisGizmoGeometryBuilder>(colour);
}

// The mesh reference can be the same one given to the wire builder, so fill and wire share one set
// of triangles without a copy.
std::unique_ptr<IGeometryBuilder>
Factory::createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& mesh,
                                       Color fillColor) const {
    return std::make_unique<HeadFillGeometryBuilder>(mesh, fillColor);
}

// Same inputs as the fill builder apart from the colour's role; both colours have the type Color,
// so the method name decides how the mesh is drawn.
std::unique_ptr<IGeometryBuilder>
Factory::createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& mesh,
                                       Color wireColor) const {
    return std::make_unique<HeadWireGeometryBuilder>(mesh, wireColor);
}

// This builder and the source, halo, drop line and shadow builders take the same kind of gesture
// list, so one vector owned by the caller can feed all five.
std::unique_ptr<IGeometryBuilder>
Factory::createTrajectoryGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<TrajectoryGeometryBuilder>(gestures);
}

// The one gesture-list builder here that also takes a colour; the others receive the list alone.
std::unique_ptr<IGeometryBuilder>
Factory::createSourceGeometryBuilder(const std::vector<VisualizedGesture>& gestures,
                                     Color blendColor) const {
    return std::make_unique<SourceGeometryBuilder>(gestures, blendColor);
}

std::unique_ptr<IGeometryBuilder>
Factory::createHaloGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<HaloGeometryBuilder>(gestures);
}

// Takes width and depth but no height, and both are float references, so swapping them would
// compile and turn the plane's proportions around.
std::unique_ptr<IGeometryBuilder>
Factory::createEarLevelPlaneGeometryBuilder(const float& width, const float& depth,
                                            Color planeColor) const {
    return std::make_unique<EarLevelPlaneGeometryBuilder>(width, depth, planeColor);
}

std::unique_ptr<IGeometryBuilder>
Factory::createSourceDropLineGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<SourceDropLineGeometryBuilder>(gestures);
}

std::unique_ptr<IGeometryBuilder>
Factory::createSourceShadowGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<SourceShadowGeometryBuilder>(gestures);
}

// Returns a new camera on each call, so two views that call this do not share one camera object.
std::unique_ptr<IOrbitCamera> Factory::createOrbitCamera() const {
    return std::make_unique<OrbitCamera>();
}

std::unique_ptr<ICaptionLayout> Factory::createCaptionLayout() const {
    return std::make_unique<CaptionLayout>();
}

std::unique_ptr<IAxisGizmoLayout> Factory::createAxisGizmoLayout() const {
    return std::make_unique<AxisGizmoLayout>();
}

// Each call gives a separate cache object, so a caller wanting to reuse cached captions has to
// keep the returned one and not ask for another.
std::unique_ptr<ICaptionCache> Factory::createCaptionCache() const {
    return std::make_unique<CaptionCache>();
}

} // namespace tk::qel::core
