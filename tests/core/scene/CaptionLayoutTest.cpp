/*
 * Checks the quads that the caption and axis label layouts place in the scene for a label of a
 * given pixel size. The fixture takes both layouts from the scene factory and builds a view for a
 * camera at z = 10. Sizes are verified either by projecting quad corners back to pixels with
 * toScreen or by computing the expected length in metres from the depth and the 45° field of view.
 * The layouts receive only the viewport's height, so the projection used here has to share their
 * field of view. Anchors that cannot be placed must give an empty optional.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "core/factory/ISceneFactory.h"
#include "core/scene/IAxisGizmoLayout.h"
#include "core/scene/ICaptionLayout.h"
#include "core/scene/SceneMatrices.h"

namespace tk::qel::core {
namespace {

constexpr int viewportWidth = 800;
constexpr int viewportHeight = 500;

// The screen position in pixels (x right, y up, from the viewport's centre)
// of a scene point under the view and a 45° projection of the viewport's
// aspect.
std::array<float, 2> toScreen(const Matrix4& view, const TrajectoryPoint& p) {
    // The matrices are column-major, so row r of column c sits at index 4 * c + r. The aspect here
    // is 800 / 500 = 1.6.
    const Matrix4 projection = makePerspective(
        45.0f, static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight), 0.1f,
        100.0f);
    float eye[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = view[r] * p.x + view[4 + r] * p.y + view[8 + r] * p.z + view[12 + r];
    float clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2] +
                  projection[12 + r] * eye[3];
    // clip[3] is the depth in front of the camera, so the division shrinks distant points. Half
    // the viewport size then turns the range -1..1 into pixels from the centre.
    return {clip[0] / clip[3] * viewportWidth / 2.0f, clip[1] / clip[3] * viewportHeight / 2.0f};
}

class CaptionLayoutTest : public ::testing::Test {
protected:
    std::unique_ptr<ICaptionLayout> captions = sceneFactory().createCaptionLayout();
    std::unique_ptr<IAxisGizmoLayout> labels = sceneFactory().createAxisGizmoLayout();
    // A camera 10 m behind the origin looking to the front.
    Matrix4 view = makeLookAt({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
};

TEST_F(CaptionLayoutTest, ACaptionKeepsItsPixelSizeOnScreenAtEveryDistance) {
    // Seen from z = 10 these anchors lie at depths 2, 10, 30 and 70, so a quad of constant scene
    // size would fail.
    for (float z : {8.0f, 0.0f, -20.0f, -60.0f}) {
        const TrajectoryPoint anchor{0.5f, 1.0f, z};
        const auto quad = captions->layOut(anchor, 120, 24, view, viewportHeight, 1.0f);
        ASSERT_TRUE(quad.has_value()) << z;
        const auto tl = toScreen(view, quad->topLeft);
        const auto tr = toScreen(view, quad->topRight);
        const auto bl = toScreen(view, quad->bottomLeft);
        const auto br = toScreen(view, quad->bottomRight);
        EXPECT_NEAR(tr[0] - tl[0], 120.0f, 1e-3f) << z;
        EXPECT_NEAR(br[0] - bl[0], 120.0f, 1e-3f) << z;
        EXPECT_NEAR(tl[1] - bl[1], 24.0f, 1e-3f) << z;
        EXPECT_NEAR(tr[1] - br[1], 24.0f, 1e-3f) << z;
        // Centred horizontally under the anchor.
        EXPECT_NEAR((tl[0] + tr[0]) / 2.0f, toScreen(view, anchor)[0], 1e-3f) << z;
    }
}

TEST_F(CaptionLayoutTest,
       ACaptionHangsFourScaledPixelsBelowItsAnchorButItsCentreAtLeast26CentimetresLower) {
    const float tanHalf = std::tan(degreesToRadians(22.5f));
    struct Case {
        float anchorZ; // depth = anchorZ - 10
        int height;
        float scale;
        bool floorDecides;
    };
    for (const Case& c : {Case{0.0f, 10, 1.0f, true}, Case{0.0f, 24, 1.0f, false},
                          Case{-50.0f, 24, 1.0f, false}, Case{-50.0f, 24, 2.0f, false}}) {
        const TrajectoryPoint anchor{0.0f, 1.0f, c.anchorZ};
        // Metres covered by one pixel at depth 10 - anchorZ. At anchorZ 0 that is 20 * 0.4142 /
        // 500 = 0.01657: a caption 10 pixels high gets 9 * 0.01657 = 0.149 m and the 0.26 m floor
        // wins, while one of 24 pixels gets 16 * 0.01657 = 0.265 m and just clears it.
        const float s = (10.0f - c.anchorZ) * 2.0f * tanHalf / viewportHeight;
        const float pixels = 4.0f * c.scale * s + static_cast<float>(c.height) / 2.0f * s;
        // Guards the table: a wrong floorDecides flag stops here instead of selecting the wrong
        // expectation below.
        ASSERT_EQ(pixels < 0.26f, c.floorDecides);
        const auto quad = captions->layOut(anchor, 100, c.height, view, viewportHeight, c.scale);
        ASSERT_TRUE(quad.has_value());
        const float centreY = (quad->topLeft.y + quad->bottomLeft.y) / 2.0f;
        EXPECT_NEAR(anchor.y - centreY, c.floorDecides ? 0.26f : pixels, 1e-5f)
            << c.anchorZ << " × " << c.scale;
        EXPECT_NEAR(quad->topLeft.y - quad->bottomLeft.y, static_cast<float>(c.height) * s, 1e-5f);
    }
}

TEST_F(CaptionLayoutTest, TheQuadsCornersRunAlongTheCamerasRightAndUpVectors) {
    const Matrix4 turned = makeLookAt({6.0f, 3.0f, 4.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    const auto quad = captions->layOut({0.2f, 0.3f, -0.4f}, 80, 20, turned, viewportHeight, 1.0f);
    ASSERT_TRUE(quad.has_value());
    // The first row of the view's rotation, at indices 0, 4 and 8, is the camera's right vector in
    // scene coordinates.
    const TrajectoryPoint right{turned[0], turned[4], turned[8]};
    const TrajectoryPoint across{quad->topRight.x - quad->topLeft.x,
                                 quad->topRight.y - quad->topLeft.y,
                                 quad->topRight.z - quad->topLeft.z};
    // Dividing by the quad's width leaves a unit direction, comparable with the right vector
    // whatever the pixel size.
    const float w = std::sqrt(across.x * across.x + across.y * across.y + across.z * across.z);
    EXPECT_NEAR(across.x / w, right.x, 1e-5f);
    EXPECT_NEAR(across.y / w, right.y, 1e-5f);
    EXPECT_NEAR(across.z / w, right.z, 1e-5f);
    // Bottom right closes the parallelogram.
    EXPECT_NEAR(quad->bottomRight.x, quad->bottomLeft.x + across.x, 1e-5f);
    EXPECT_NEAR(quad->bottomRight.y, quad->bottomLeft.y + across.y, 1e-5f);
    EXPECT_NEAR(quad->bottomRight.z, quad->bottomLeft.z + across.z, 1e-5f);
}

TEST_F(CaptionLayoutTest, AnAnchorBehindOrTooNearTheCameraGetsNoQuad) {
    // The depths are -2, 0, 0.05, 0.09375, 0.125 and 10. The limit therefore lies between 0.09375
    // and 0.125, which brackets the near distance 0.1 used in toScreen.
    struct Case {
        float anchorZ;
        bool placed;
    };
    // The camera stands at z = 10 looking towards -z.
    for (const Case& c : {Case{12.0f, false}, Case{10.0f, false}, Case{9.95f, false},
                          Case{9.90625f, false}, Case{9.875f, true}, Case{0.0f, true}})
        EXPECT_EQ(captions->layOut({0.0f, 0.0f, c.anchorZ}, 50, 10, view, viewportHeight, 1.0f)
                      .has_value(),
                  c.placed)
            << c.anchorZ;
}

TEST_F(CaptionLayoutTest, AViewportWithoutHeightGetsNoQuad) {
    for (int height : {0, -5}) {
        // The default anchor is the origin, 10 m in front of the camera, so only the height can be
        // the reason for the missing quad.
        EXPECT_EQ(captions->layOut({}, 50, 10, view, height, 1.0f), std::nullopt);
        EXPECT_EQ(labels->layOut({}, 50, 10, view, height), std::nullopt);
    }
}

TEST_F(CaptionLayoutTest, AnAxisLabelIsCentredOnItsAnchor) {
    const TrajectoryPoint anchor{0.0f, 0.0f, -1.0f};
    const auto quad = labels->layOut(anchor, 40, 16, view, 90);
    ASSERT_TRUE(quad.has_value());
    // The anchor at z = -1 is 11 m from the camera, and this viewport is 90 pixels high, so one
    // pixel covers about 0.101 m.
    const float s = 11.0f * 2.0f * std::tan(degreesToRadians(22.5f)) / 90.0f;
    // The midpoint of two opposite corners is the quad's centre. Unlike a caption, a label has no
    // downward offset.
    EXPECT_NEAR((quad->topLeft.x + quad->bottomRight.x) / 2.0f, anchor.x, 1e-6f);
    EXPECT_NEAR((quad->topLeft.y + quad->bottomRight.y) / 2.0f, anchor.y, 1e-6f);
    EXPECT_NEAR(quad->topRight.x - quad->topLeft.x, 40.0f * s, 1e-5f);
    EXPECT_NEAR(quad->topLeft.y - quad->bottomLeft.y, 16.0f * s, 1e-5f);
    EXPECT_EQ(labels->layOut({0.0f, 0.0f, 11.0f}, 40, 16, view, 90), std::nullopt);
}

} // namespace
} // namespace tk::qel::core
