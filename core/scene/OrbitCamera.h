#pragma once

#include "core/scene/IOrbitCamera.h"

namespace tk::qel::core {

// Starts at yaw 35°, pitch 20°, distance 8 m in every new view; not stored.
class OrbitCamera : public IOrbitCamera {
public:
    OrbitCamera();

    void orbitBy(float dx, float dy) override;
    void zoomBy(float amount) override;
    TrajectoryPoint getEyePosition() const override;
    Matrix4 getViewMatrix() const override;
    Matrix4 getGizmoViewMatrix() const override;
    Matrix4 getProjectionMatrix(float aspect) const override;

private:
    float yaw;      // radians
    float pitch;    // radians
    float distance; // metres
};

} // namespace tk::qel::core
