// The observe scene without a display: no OpenGL context is ever made, so
// these cover what the message thread does (camera input, the adapters'
// dirty rules) and the gizmo's placement.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/factory/Factory.h"
#include "plugin/ui/observe/GizmoViewport.h"
#include "plugin/ui/observe/OpenGLComponent.h"
#include "plugin/ui/observe/RoomVisualAdapter.h"
#include "plugin/ui/observe/TrajectoryVisualizerAdapter.h"
#include "support/uicore/SyntheticMouse.h"

namespace tk::qel {
namespace {

using uicore::testing::SyntheticMouse;

// Distance from the origin, which zooming is expected to change and orbiting to keep.
float distanceOf(const core::TrajectoryPoint& eye) {
    return std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
}

// The factory is declared first because both the scene and the reference camera are made from it.
// The reference starts like the scene's own camera; the tests feed it the amounts they expect from
// the mouse and then compare the two eye positions exactly.
struct Scene {
    Scene() { scene.setBounds(0, 0, 948, 571); }
    core::Factory factory;
    OpenGLComponent scene{factory};
    std::unique_ptr<core::IOrbitCamera> reference = factory.createOrbitCamera();
};

// Going from y 300 to 340 is 40 pixels down, a zoom of 40 * 0.005 = 0.2, which moves the eye away.
TEST(ObserveScene, ADragWithControlZoomsOutDownwardsAndInUpwards) {
    Scene s;
    SyntheticMouse mouse(s.scene);
    const float start = distanceOf(s.scene.getCamera().getEyePosition());

    mouse.press(400, 300, juce::ModifierKeys::ctrlModifier);
    mouse.drag(400, 340);
    s.reference->zoomBy(40 * 0.005f);
    EXPECT_EQ(s.scene.getCamera().getEyePosition(), s.reference->getEyePosition());
    EXPECT_GT(distanceOf(s.scene.getCamera().getEyePosition()), start);

    // Each step counts from the previous event, not from the press.
    mouse.drag(400, 280);
    // From 340 to 280 is -60 pixels, a zoom of -0.3. Counted from the press at 300 it would be
    // only -20 pixels.
    s.reference->zoomBy(-60 * 0.005f);
    mouse.release(400, 280);
    EXPECT_EQ(s.scene.getCamera().getEyePosition(), s.reference->getEyePosition());
    EXPECT_LT(distanceOf(s.scene.getCamera().getEyePosition()), start);
}

// The two moves are (30, 40) from the press and then (-5, -10) from the previous event. The
// reference must take them as two steps too, since the positions are compared exactly.
TEST(ObserveScene, ADragWithoutControlOrbitsAtTheSameDistance) {
    Scene s;
    SyntheticMouse mouse(s.scene);
    const float start = distanceOf(s.scene.getCamera().getEyePosition());
    mouse.press(400, 300);
    mouse.drag(430, 340);
    mouse.drag(425, 330);
    mouse.release(425, 330);
    s.reference->orbitBy(30, 40);
    s.reference->orbitBy(-5, -10);
    EXPECT_EQ(s.scene.getCamera().getEyePosition(), s.reference->getEyePosition());
    // Guards against both cameras having stayed where they began, which would satisfy the check
    // above.
    EXPECT_NE(s.scene.getCamera().getEyePosition(),
              s.factory.createOrbitCamera()->getEyePosition());
    EXPECT_NEAR(distanceOf(s.scene.getCamera().getEyePosition()), start, 1e-4f);
}

// A positive wheel delta shortens the distance: 0.5 gives a zoom of -0.175, and -1.0 gives +0.35.
TEST(ObserveScene, TheWheelZoomsInWhenTurnedUp) {
    Scene s;
    SyntheticMouse mouse(s.scene);
    mouse.wheel(400, 300, 0.0f, 0.5f);
    s.reference->zoomBy(0.5f * -0.35f);
    EXPECT_EQ(s.scene.getCamera().getEyePosition(), s.reference->getEyePosition());
    mouse.wheel(400, 300, 0.0f, -1.0f);
    s.reference->zoomBy(-1.0f * -0.35f);
    EXPECT_EQ(s.scene.getCamera().getEyePosition(), s.reference->getEyePosition());
}

TEST(ObserveScene, OnlyARoomSideThatChangesMarksTheRoomDirty) {
    Scene s;
    RoomVisualAdapter adapter(s.scene);
    EXPECT_FALSE(s.scene.isRoomDirty());
    // The scene starts at 12 m each way.
    adapter.setWidth(12.0f);
    adapter.setHeight(12.0f);
    adapter.setDepth(12.0f);
    EXPECT_FALSE(s.scene.isRoomDirty());
    // A new scene for each setter, since a flag already raised by one side would hide that another
    // side fails to raise it.
    for (const auto set : {&RoomVisualAdapter::setWidth, &RoomVisualAdapter::setHeight,
                           &RoomVisualAdapter::setDepth}) {
        Scene fresh;
        RoomVisualAdapter each(fresh.scene);
        (each.*set)(7.5f);
        EXPECT_TRUE(fresh.scene.isRoomDirty());
        EXPECT_FALSE(fresh.scene.areGesturesDirty());
    }
}

// Unlike a room side, a gesture update is not compared with what was there before: an empty list
// given to a fresh scene still raises the flag.
TEST(ObserveScene, EveryGestureUpdateMarksTheGesturesDirtyEvenAnEmptyOne) {
    Scene s;
    TrajectoryVisualizerAdapter adapter(s.scene);
    EXPECT_FALSE(s.scene.areGesturesDirty());
    adapter.setGestures({});
    EXPECT_TRUE(s.scene.areGesturesDirty());
    EXPECT_FALSE(s.scene.isRoomDirty());
}

// An empty expected value means that no gizmo is placed at all.
struct GizmoCase {
    int width;
    int height;
    float scale;
    std::optional<GizmoViewport> expected;
};

// Side 120 and margin 10 grow with the scale, while width and height do not. At scale 1 the square
// starts at 948 - 120 - 10 = 818. At scale 2 it needs 240 + 2 * 20 = 280, so 279 is one too few.
// At 0.004 the side is 0.48, which rounds to 0.
TEST(ObserveScene, TheGizmoShowsOnlyWhereItsSquareFitsBetweenTheMargins) {
    const std::vector<GizmoCase> cases{
        {948, 571, 1.0f, GizmoViewport{818, 10, 120}},
        // Exactly 120 + 2 × 10: the square fills the space between margins.
        {140, 140, 1.0f, GizmoViewport{10, 10, 120}},
        {139, 571, 1.0f, std::nullopt},
        {948, 139, 1.0f, std::nullopt},
        {280, 280, 2.0f, GizmoViewport{20, 20, 240}},
        {279, 280, 2.0f, std::nullopt},
        {210, 210, 1.5f, GizmoViewport{15, 15, 180}},
        {948, 0, 1.0f, std::nullopt},
        // A scale so small that the square rounds to nothing.
        {948, 571, 0.004f, std::nullopt},
    };
    for (const GizmoCase& c : cases)
        EXPECT_EQ(gizmoViewportFor(c.width, c.height, c.scale), c.expected)
            << c.width << " x " << c.height << " at " << c.scale;
}

} // namespace
} // namespace tk::qel
