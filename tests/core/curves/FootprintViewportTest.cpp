/*
 * Checks how a room's footprint is fitted into a view and how points convert between normalized
 * room coordinates and pixels. A viewport is created from a width, a depth and a margin, then
 * given bounds; its frame follows from all of these, and both conversions go through that frame.
 * The room size is held by reference, so the variables passed in must outlive the viewport.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/curves/INormalizedViewport.h"
#include "core/factory/IModelFactory.h"

namespace tk::qel::core {
namespace {

// One fitting example: room size in metres, view bounds in pixels and the frame expected as x, y,
// width and height. The name becomes the suffix of the generated test's name, so it has to be
// unique and free of spaces.
struct FrameCase {
    const char* name;
    float roomWidth;
    float roomDepth;
    float boundsWidth;
    float boundsHeight;
    Rect expected;
};

class FootprintViewportFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FootprintViewportFrame, FitsTheFootprintWithItsAspectCentredInsideTheMargin) {
    const FrameCase& c = GetParam();
    float width = c.roomWidth;
    float depth = c.roomDepth;
    const auto viewport = modelFactory().createFootprintViewport(width, depth, 6.0f);
    viewport->setBounds(c.boundsWidth, c.boundsHeight);
    EXPECT_EQ(viewport->getFrame(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FootprintViewportFrame,
    ::testing::Values(
        // Usable 200 × 200; 10 × 5 m scales by 20 px/m.
        FrameCase{"wideRoom", 10.0f, 5.0f, 212.0f, 212.0f, {6.0f, 56.0f, 200.0f, 100.0f}},
        // Usable 200 × 100; 5 × 10 m scales by 10 px/m.
        FrameCase{"deepRoom", 5.0f, 10.0f, 212.0f, 112.0f, {81.0f, 6.0f, 50.0f, 100.0f}},
        // Depth 0 or a negative width: a square frame.
        FrameCase{"zeroDepthIsSquare", 10.0f, 0.0f, 212.0f, 112.0f, {56.0f, 6.0f, 100.0f, 100.0f}},
        FrameCase{
            "negativeWidthIsSquare", -3.0f, 8.0f, 112.0f, 212.0f, {6.0f, 56.0f, 100.0f, 100.0f}},
        // Bounds smaller than twice the margin: a frame of zero size at the
        // view's centre.
        FrameCase{"boundsInsideTheMargins", 10.0f, 5.0f, 10.0f, 8.0f, {5.0f, 4.0f, 0.0f, 0.0f}}),
    [](const auto& testInfo) { return testInfo.param.name; });

class FootprintViewportTest : public ::testing::Test {
protected:
    // Both sizes must stay declared above the viewport, whose initializer binds to them and which
    // is destroyed before them.
    float width = 2.0f;
    float depth = 2.0f;
    std::unique_ptr<INormalizedViewport> viewport =
        modelFactory().createFootprintViewport(width, depth, 6.0f);
};

TEST_F(FootprintViewportTest, HasAFrameOfZeroSizeUntilItsBoundsAreSet) {
    EXPECT_EQ(viewport->getFrame(), (Rect{0.0f, 0.0f, 0.0f, 0.0f}));
    // A pixel can be converted even before setBounds(): the zero-size frame gives the centre.
    EXPECT_EQ(viewport->toNormalized({50.0f, 50.0f}), (TrajectoryPoint{0.0f, 0.0f, 0.0f}));
}

TEST_F(FootprintViewportTest, FollowsTheRoomSizeThroughItsReferences) {
    viewport->setBounds(212.0f, 212.0f);
    EXPECT_EQ(viewport->getFrame(), (Rect{6.0f, 6.0f, 200.0f, 200.0f}));
    width = 4.0f;
    // The new width is seen without another setBounds() call. A 4 × 2 m room now scales by 200 / 4
    // = 50 px/m, giving 200 × 100, and (212 − 100) / 2 = 56 centres it vertically.
    EXPECT_EQ(viewport->getFrame(), (Rect{6.0f, 56.0f, 200.0f, 100.0f}));
}

TEST_F(FootprintViewportTest, MapsTheRoomCornersOntoTheFrameCornersIgnoringHeight) {
    viewport->setBounds(212.0f, 212.0f);
    EXPECT_EQ(viewport->toPixel({-1.0f, 0.7f, -1.0f}), (Point2D{6.0f, 6.0f}));
    EXPECT_EQ(viewport->toPixel({1.0f, -0.3f, 1.0f}), (Point2D{206.0f, 206.0f}));
    // Normalized -1..1 spans the 200 pixels after the margin: x = 0.5 gives 6 + 0.75 × 200 = 156,
    // and z = -0.25 gives 6 + 0.375 × 200 = 81.
    EXPECT_EQ(viewport->toPixel({0.5f, 1.0f, -0.25f}), (Point2D{156.0f, 81.0f}));
}

TEST_F(FootprintViewportTest, MapsPixelsBackToGroundPointsAndClampsOutsidePointsOntoTheEdge) {
    viewport->setBounds(212.0f, 212.0f);
    EXPECT_EQ(viewport->toNormalized({156.0f, 81.0f}), (TrajectoryPoint{0.5f, 0.0f, -0.25f}));
    // The axes are clamped separately: x is pulled to the edge while 106, the middle of the frame,
    // still gives 0. Height always comes back as 0, as a pixel carries none.
    EXPECT_EQ(viewport->toNormalized({-40.0f, 106.0f}), (TrajectoryPoint{-1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(viewport->toNormalized({106.0f, 900.0f}), (TrajectoryPoint{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(viewport->toNormalized({500.0f, -500.0f}), (TrajectoryPoint{1.0f, 0.0f, -1.0f}));
}

TEST_F(FootprintViewportTest, AZeroSizeFrameMapsEveryPixelToTheCentre) {
    // Both bounds are below the 12 pixels the two margins need, so the frame shrinks to the point
    // (5.5, 4.5). Its size cannot serve as a divisor, and in the other direction even a room
    // corner lands on that point.
    viewport->setBounds(11.0f, 9.0f);
    for (const Point2D p : {Point2D{0.0f, 0.0f}, Point2D{5.5f, 4.5f}, Point2D{100.0f, -3.0f}})
        EXPECT_EQ(viewport->toNormalized(p), (TrajectoryPoint{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(viewport->toPixel({1.0f, 0.0f, -1.0f}), (Point2D{5.5f, 4.5f}));
}

} // namespace
} // namespace tk::qel::core
