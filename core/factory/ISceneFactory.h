/*
 * Declares an abstract factory for the parts of a 3D scene: geometry builders for the grid, head,
 * gestures and markers, plus a camera, layouts and a caption cache. The builders share one
 * interface, IGeometryBuilder, so a caller can hold them in one list and treat them alike. Live
 * inputs come by const reference and colours by value. The caller owns each returned object.
 */
#pragma once

#include <memory>
#include <vector>

namespace tk::qel::core {

// Color is passed by value below, which an incomplete type allows in a declaration only; a caller
// has to include its full definition.
struct Color;
struct MeshTriangle;
struct VisualizedGesture;
class IAxisGizmoLayout;
class ICaptionCache;
class ICaptionLayout;
class IGeometryBuilder;
class IOrbitCamera;

// The 3D scene. Builders keep references to the room size floats (metres),
// the head mesh and the list of sounding gestures, and read them at every
// build.
class ISceneFactory {
public:
    virtual ~ISceneFactory() = default;

    // The three sizes must be variables that outlive the builder. A literal such as 4.0f compiles,
    // because a const reference binds to a temporary, but that temporary is gone once the call's
    // full expression ends and the next build would read a dead float.
    virtual std::unique_ptr<IGeometryBuilder>
    createGridGeometryBuilder(const float& width, const float& height, const float& depth,
                              Color gridColor, Color edgeColorA, Color edgeColorB) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createAxisGizmoGeometryBuilder(Color colour) const = 0;
    // The fill and wire builders can share one mesh vector, as neither takes ownership of it.
    virtual std::unique_ptr<IGeometryBuilder>
    createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& mesh, Color fillColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& mesh, Color wireColor) const = 0;
    // The reference is to the vector itself, not its elements, so the caller may refill or grow it
    // between builds, but must not replace it with another vector object or destroy it first.
    virtual std::unique_ptr<IGeometryBuilder>
    createTrajectoryGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createSourceGeometryBuilder(const std::vector<VisualizedGesture>& gestures,
                                Color blendColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createHaloGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    // Takes width and depth but no height, so a change of room height does not reach this builder.
    virtual std::unique_ptr<IGeometryBuilder>
    createEarLevelPlaneGeometryBuilder(const float& width, const float& depth,
                                       Color planeColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createSourceDropLineGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createSourceShadowGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IOrbitCamera> createOrbitCamera() const = 0;
    virtual std::unique_ptr<ICaptionLayout> createCaptionLayout() const = 0;
    virtual std::unique_ptr<IAxisGizmoLayout> createAxisGizmoLayout() const = 0;
    virtual std::unique_ptr<ICaptionCache> createCaptionCache() const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const ISceneFactory& sceneFactory();

} // namespace tk::qel::core
