#pragma once

#include "core/curves/TrajectoryPoint.h"
#include "core/scene/SceneMatrices.h"

namespace tk::qel::core {

// The camera of the 3D scene, circling the listener at the origin: the user
// turns it by dragging and moves it nearer or farther by scrolling. Angles in
// degrees at the interface, radians inside. Called on the thread that owns
// the view.
class IOrbitCamera {
public:
    virtual ~IOrbitCamera() = default;

    // Mouse movement in pixels: 0.4° of yaw per pixel of dx (to the left for
    // a positive dx), 0.4° of pitch per pixel of dy; pitch limited to ±60°.
    virtual void orbitBy(float dx, float dy) = 0;
    // Distance × e^amount, limited to 0.5..60 m.
    virtual void zoomBy(float amount) = 0;
    // At yaw 0 and pitch 0 the camera stands behind the listener (+z).
    virtual TrajectoryPoint getEyePosition() const = 0;
    // Looking from the eye at the origin, y up.
    virtual Matrix4 getViewMatrix() const = 0;
    // The same direction from a fixed distance of 3.6 m, so that the gizmo
    // keeps its size whatever the zoom.
    virtual Matrix4 getGizmoViewMatrix() const = 0;
    // 45° vertical field of view, near 0.1 m, far 100 m.
    virtual Matrix4 getProjectionMatrix(float aspect) const = 0;
};

} // namespace tk::qel::core
