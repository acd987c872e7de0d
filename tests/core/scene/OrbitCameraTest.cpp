/*
 * Checks the orbit camera's eye position and its view, gizmo and projection matrices, then the
 * free matrix helpers behind them. The camera is stateful: orbitBy and zoomBy change the yaw,
 * pitch and distance that the later getters report, so the expected numbers depend on the calls
 * made before. Reference eye positions come from eyeAt, which works in spherical coordinates
 * around the listener at the origin. Each fixture test starts with a fresh camera from the scene
 * factory.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "core/factory/ISceneFactory.h"
#include "core/scene/IOrbitCamera.h"
#include "core/scene/SceneMatrices.h"

namespace tk::qel::core {
namespace {

// m × (p, 1), the w component dropped (the look-at matrix is affine).
TrajectoryPoint transform(const Matrix4& m, const TrajectoryPoint& p) {
    // Column-major storage: indices 12 to 14 hold the translation, and each row is read in steps
    // of four.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

float length(const TrajectoryPoint& p) {
    return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

void expectNear(const TrajectoryPoint& actual, const TrajectoryPoint& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The eye of a camera at yaw, pitch (degrees) and distance.
TrajectoryPoint eyeAt(double yawDegrees, double pitchDegrees, double distance) {
    // Yaw 0 places the eye on +z, growing yaw moves it towards +x and growing pitch lifts it. The
    // arithmetic stays in double until the final casts to keep rounding out of the reference.
    const double yaw = yawDegrees * M_PI / 180.0;
    const double pitch = pitchDegrees * M_PI / 180.0;
    return {static_cast<float>(distance * std::cos(pitch) * std::sin(yaw)),
            static_cast<float>(distance * std::sin(pitch)),
            static_cast<float>(distance * std::cos(pitch) * std::cos(yaw))};
}

class OrbitCameraTest : public ::testing::Test {
protected:
    std::unique_ptr<IOrbitCamera> camera = sceneFactory().createOrbitCamera();
};

TEST_F(OrbitCameraTest, StartsAtYaw35PitchTwentyAndEightMetres) {
    expectNear(camera->getEyePosition(), eyeAt(35.0, 20.0, 8.0), 1e-5f);
}

TEST_F(OrbitCameraTest, AtYawAndPitchZeroItStandsBehindTheListener) {
    // Dragging right lowers the yaw while dragging up raises the pitch: 35 - 87.5 * 0.4 = 0 and 20
    // - 50 * 0.4 = 0.
    camera->orbitBy(87.5f, -50.0f); // -35° of yaw, -20° of pitch
    expectNear(camera->getEyePosition(), {0.0f, 0.0f, 8.0f}, 1e-5f);
}

TEST_F(OrbitCameraTest, TurnsFourTenthsOfADegreePerPixel) {
    camera->orbitBy(10.0f, 5.0f);
    expectNear(camera->getEyePosition(), eyeAt(31.0, 22.0, 8.0), 1e-5f);
}

TEST_F(OrbitCameraTest, PitchStopsAtSixtyDegreesEitherWay) {
    // Unlimited, this would reach 20 + 300 * 0.4 = 140°.
    camera->orbitBy(0.0f, 300.0f);
    expectNear(camera->getEyePosition(), eyeAt(35.0, 60.0, 8.0), 1e-5f);
    camera->orbitBy(0.0f, 1.0f);
    expectNear(camera->getEyePosition(), eyeAt(35.0, 60.0, 8.0), 1e-5f);

    // A fresh camera is needed: from the limit of 60° a drag of -300 pixels would land on -60°
    // even without a lower limit, whereas from 20° it would reach -100°.
    const auto other = sceneFactory().createOrbitCamera();
    other->orbitBy(0.0f, -300.0f);
    expectNear(other->getEyePosition(), eyeAt(35.0, -60.0, 8.0), 1e-5f);
}

TEST_F(OrbitCameraTest, ZoomMultipliesTheDistanceAndStopsAtHalfAMetreAndSixtyMetres) {
    // The distance is scaled by the exponential of the argument, so ln 2 doubles 8 m to 16 m. The
    // next steps would give about 0.0007 m and 11000 m without the limits.
    camera->zoomBy(std::log(2.0f));
    EXPECT_NEAR(length(camera->getEyePosition()), 16.0f, 1e-4f);
    camera->zoomBy(-10.0f);
    EXPECT_NEAR(length(camera->getEyePosition()), 0.5f, 1e-6f);
    camera->zoomBy(10.0f);
    EXPECT_NEAR(length(camera->getEyePosition()), 60.0f, 1e-4f);
}

TEST_F(OrbitCameraTest, TheViewMatrixPutsTheEyeAtTheOriginLookingAtTheListener) {
    camera->orbitBy(-40.0f, 12.0f);
    const Matrix4 view = camera->getViewMatrix();
    expectNear(transform(view, camera->getEyePosition()), {0.0f, 0.0f, 0.0f}, 1e-5f);
    expectNear(transform(view, {0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -8.0f}, 1e-5f);
    // Scene up stays up on screen: the listener's up lies in the y-z plane
    // of view space, pointing upwards.
    const TrajectoryPoint up = transform(view, {0.0f, 1.0f, 0.0f});
    // Subtracting the transformed origin cancels the translation and leaves only the rotated up
    // direction.
    const TrajectoryPoint origin = transform(view, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(up.x - origin.x, 0.0f, 1e-6f);
    EXPECT_GT(up.y - origin.y, 0.0f);
}

TEST_F(OrbitCameraTest, TheGizmoViewLooksTheSameWayFromAFixedDistance) {
    // The zooms accumulate on one camera: the distance is 0.5 m, still 0.5 m, then about 2.24 m,
    // while the gizmo's stays at 3.6 m.
    for (float zoom : {-10.0f, 0.0f, 1.5f}) {
        camera->zoomBy(zoom);
        const Matrix4 view = camera->getViewMatrix();
        const Matrix4 gizmo = camera->getGizmoViewMatrix();
        // These nine indices are the 3 × 3 rotation; the translation at 12 to 14 is left out
        // because the distances differ.
        for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
            EXPECT_NEAR(gizmo[static_cast<std::size_t>(i)], view[static_cast<std::size_t>(i)],
                        1e-6f);
        expectNear(transform(gizmo, {0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, -3.6f}, 1e-5f);
    }
}

TEST_F(OrbitCameraTest, TheProjectionIsTheClassicPerspectiveOf45Degrees) {
    const Matrix4 m = camera->getProjectionMatrix(2.0f);
    // The factor is the cotangent of half the field of view. With aspect 2 only the x scale is
    // halved. The comparison below is exact, so the order of the float operations here matters.
    const float f = 1.0f / std::tan(degreesToRadians(45.0f) / 2.0f);
    Matrix4 expected{};
    expected[0] = f / 2.0f;
    expected[5] = f;
    expected[10] = (0.1f + 100.0f) / (0.1f - 100.0f);
    expected[11] = -1.0f;
    expected[14] = 2.0f * 100.0f * 0.1f / (0.1f - 100.0f);
    EXPECT_EQ(m, expected);
    EXPECT_NEAR(f, 2.4142137f, 1e-6f);
}

TEST(SceneMatrices, DegreesConvertWithTheSinglePrecisionFactor) {
    EXPECT_EQ(degreesToRadians(180.0f), 180.0f * 0.017453292f);
    EXPECT_EQ(degreesToRadians(0.0f), 0.0f);
}

TEST(SceneMatrices, LookingFromTheTargetItselfLeavesTheZeroVectorsAtZero) {
    // Eye and target coincide, so the viewing direction has length zero. Normalising it without a
    // check would divide by zero and spread NaN through the matrix.
    const Matrix4 m = makeLookAt({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, {0.0f, 1.0f, 0.0f});
    for (float v : m)
        EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(m[15], 1.0f);
    EXPECT_EQ(m[0], 0.0f);
    EXPECT_EQ(m[10], 0.0f);
}

TEST(SceneMatrices, LookingDownTheNegativeZAxisIsTheIdentityRotation) {
    const Matrix4 m = makeLookAt({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // Read in columns: the -5 at index 14 moves the scene 5 m along -z, in front of the camera.
    const Matrix4 expected{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    EXPECT_EQ(m, expected);
}

} // namespace
} // namespace tk::qel::core
