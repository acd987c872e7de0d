/*
 * Checks the vertex data that the scene's geometry builders produce for the room grid, ear-level
 * plane, axis gizmo, head and sound sources. A builder is created by the factory from its inputs
 * and colours, and build() returns a Geometry whose flat float array is decoded by builtVertexAt
 * and colourAt. Many expectations rest on vertex order, such as edges after grid lines or left,
 * right and centre markers, so reordering the output breaks them even if the picture stays the
 * same. Room and gesture builders read their inputs anew at each build(), so the variables passed
 * in have to outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/Factory.h"
#include "core/factory/ISceneFactory.h"
#include "core/scene/IGeometryBuilder.h"
#include "core/scene/MeshTriangle.h"
#include "core/scene/VisualizedGesture.h"

namespace tk::qel::core {
namespace {

// Vertices are packed with a stride of kFloatsPerVertex, position first. There is no bounds check,
// so callers assert the vertex count before indexing.
TrajectoryPoint builtVertexAt(const Geometry& g, std::size_t index) {
    const float* v = g.vertices.data() + index * kFloatsPerVertex;
    return {v[0], v[1], v[2]};
}

// The colour of a vertex as the bytes it was made from.
Color colourAt(const Geometry& g, std::size_t index) {
    // Color lists alpha first, but a vertex stores red, green, blue, alpha from offset 3, hence
    // v[6] leads. Rounding rather than truncating recovers the original byte after its division by
    // 255.
    const float* v = g.vertices.data() + index * kFloatsPerVertex;
    const auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(f * 255.0f)); };
    return {byte(v[6]), byte(v[3]), byte(v[4]), byte(v[5])};
}

// Vertices [first, first + count) lie on a sphere of that radius around the
// centre.
void expectSphere(const Geometry& g, std::size_t first, const TrajectoryPoint& centre,
                  float radius) {
    // A sphere takes 576 vertices, so consecutive spheres start at 0, 576 and 1152. The assertion
    // leaves only this helper when it fails; the calling test goes on.
    for (std::size_t i = first; i < first + 576; ++i) {
        const TrajectoryPoint p = builtVertexAt(g, i);
        const float d =
            std::sqrt((p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y) +
                      (p.z - centre.z) * (p.z - centre.z));
        ASSERT_NEAR(d, radius, 1e-6f) << "vertex " << i;
    }
}

// A gesture with one source and no stereo part. Without a path argument it is a source that has no
// trajectory to draw.
VisualizedGesture mono(TrajectoryPoint position, float level, std::string colour,
                       std::vector<TrajectoryPoint> path = {}) {
    return {std::move(path), position, level, "mono", std::move(colour), std::nullopt};
}

VisualizedGesture stereo(TrajectoryPoint centre, TrajectoryPoint left, TrajectoryPoint right,
                         float leftLevel, float rightLevel) {
    // The gesture's overall level is the louder of the two channels, while the stereo part keeps
    // both levels apart. The path is empty and the colour is opaque green in alpha, red, green,
    // blue order.
    return {{},       centre,     std::max(leftLevel, rightLevel),
            "stereo", "ff00ff00", VisualizedStereo{left, right, leftLevel, rightLevel}};
}

// Three distinct colours let a test tell from a vertex alone whether it belongs to a grid line or
// to an edge.
const Color gridColour{255, 10, 20, 30};
const Color edgeA{255, 0, 0, 0};
const Color edgeB{255, 200, 100, 50};

struct GridCase {
    const char* name;
    float width;
    float height;
    float depth;
    // The expected total, two per line segment, including the 24 vertices of the box's twelve
    // edges.
    std::size_t vertices;
};

class GridGeometry : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridGeometry, DrawsFourLinesPerInteriorMetreAndTheTwelveEdges) {
    const GridCase& c = GetParam();
    const float width = c.width;
    const float height = c.height;
    const float depth = c.depth;
    const Geometry g =
        Factory()
            .createGridGeometryBuilder(width, height, depth, gridColour, edgeA, edgeB)
            ->build();
    // The count only makes sense for a line list, in which each pair of vertices is a segment of
    // its own.
    EXPECT_EQ(g.primitive, GeometryPrimitive::lines);
    EXPECT_EQ(vertexCount(g), c.vertices);
}

// The clamped room comes to (4 * 41 + 12) * 2 = 352 vertices and the fractional one to 96. The
// lambda at the end turns each name into the test's suffix, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rooms, GridGeometry,
                         ::testing::Values(
                             // 11 interior metres per axis: 8 × 11 × 3 + 24.
                             GridCase{"cubeOf12m", 12.0f, 12.0f, 12.0f, 288},
                             // Only the line at 0 on each axis.
                             GridCase{"cubeOf2m", 2.0f, 2.0f, 2.0f, 48},
                             // Drawn as 1 × 30 × 12 m: 1, 29 and 11 interior positions.
                             GridCase{"clampedRoom", 0.5f, 40.0f, 12.0f,
                                      (4 * (1 + 29 + 11) + 12) * 2},
                             // 2.5 m: interior positions -1, 0, 1.
                             GridCase{"fractionalSides", 2.5f, 2.5f, 2.5f, (4 * 9 + 12) * 2}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(SceneGeometryBuilders, TheGridLiesInsideTheClampedBoxWithNoGridLineOnAnEdge) {
    const float width = 0.5f;
    const float height = 40.0f;
    const float depth = 12.0f;
    const Geometry g =
        Factory()
            .createGridGeometryBuilder(width, height, depth, gridColour, edgeA, edgeB)
            ->build();
    // Half sides after clamping to 1..30 m: 0.5 becomes 1 and gives 0.5, 40 becomes 30 and gives
    // 15, 12 stays and gives 6.
    const TrajectoryPoint half{0.5f, 15.0f, 6.0f};
    const std::size_t n = vertexCount(g);
    ASSERT_EQ(n % 2, 0u);
    // Each segment s owns the vertices 2 * s and 2 * s + 1, which is why an odd count is ruled out
    // first.
    for (std::size_t s = 0; s < n / 2; ++s) {
        const TrajectoryPoint a = builtVertexAt(g, 2 * s);
        const TrajectoryPoint b = builtVertexAt(g, 2 * s + 1);
        for (const TrajectoryPoint& p : {a, b}) {
            EXPECT_LE(std::abs(p.x), half.x);
            EXPECT_LE(std::abs(p.y), half.y);
            EXPECT_LE(std::abs(p.z), half.z);
        }
        // The twelve edges come last. With 352 vertices there are 176 segments, so segments 164 to
        // 175 are edges.
        const bool isEdge = s >= n / 2 - 12;
        // Edges take the colour halfway between the two edge colours; grid lines keep the grid
        // colour unchanged.
        EXPECT_EQ(colourAt(g, 2 * s), isEdge ? interpolated(edgeA, edgeB, 0.5f) : gridColour)
            << "segment " << s;
        // An edge segment has two coordinates on the box's faces; a grid line
        // keeps one coordinate constant strictly inside the box.
        const bool xInside = a.x == b.x && std::abs(a.x) < half.x;
        const bool yInside = a.y == b.y && std::abs(a.y) < half.y;
        const bool zInside = a.z == b.z && std::abs(a.z) < half.z;
        // A grid line at x = 0 has equal x at both ends and inside the box, so xInside holds. An
        // edge along x has y and z on the faces and differing x, so none of the three holds. This
        // also catches a grid line drawn on top of an edge.
        EXPECT_EQ(xInside || yInside || zInside, !isEdge) << "segment " << s;
    }
}

TEST(SceneGeometryBuilders, TheRoomBuildersFollowTheLiveRoomSize) {
    float width = 2.0f;
    float height = 2.0f;
    float depth = 2.0f;
    const ISceneFactory& factory = sceneFactory();
    // Both builders are created once, while the room still measures 2 m, and are reused after the
    // change below.
    const auto grid =
        factory.createGridGeometryBuilder(width, height, depth, gridColour, edgeA, edgeB);
    const auto plane =
        factory.createEarLevelPlaneGeometryBuilder(width, depth, Color{200, 1, 2, 3});
    EXPECT_EQ(vertexCount(grid->build()), 48u);
    // Only the caller's variables change here. The second build() can notice that only if the
    // builders refer to these variables instead of having copied their values, so the variables
    // must live as long as the builders.
    width = 12.0f;
    height = 12.0f;
    depth = 12.0f;
    EXPECT_EQ(vertexCount(grid->build()), 288u);
    const Geometry p = plane->build();
    // The first corner of the floor lies at minus half of the new 12 m sides.
    EXPECT_EQ(builtVertexAt(p, 0), (TrajectoryPoint{-6.0f, 0.0f, -6.0f}));
}

TEST(SceneGeometryBuilders, TheEarLevelPlaneIsTwoTrianglesAtYZeroOverTheClampedFloor) {
    const float width = 0.5f;
    const float depth = 40.0f;
    const Geometry g = sceneFactory()
                           .createEarLevelPlaneGeometryBuilder(width, depth, Color{255, 1, 2, 3})
                           ->build();
    EXPECT_EQ(g.primitive, GeometryPrimitive::triangles);
    ASSERT_EQ(vertexCount(g), 6u);
    // The width 0.5 is raised to 1 m and the depth 40 cut to 30 m, giving x = ±0.5 and z = ±15.
    // The two triangles share the diagonal from (-0.5, -15) to (0.5, 15).
    const std::vector<TrajectoryPoint> expected{{-0.5f, 0.0f, -15.0f}, {-0.5f, 0.0f, 15.0f},
                                                {0.5f, 0.0f, 15.0f},   {-0.5f, 0.0f, -15.0f},
                                                {0.5f, 0.0f, 15.0f},   {0.5f, 0.0f, -15.0f}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(builtVertexAt(g, i), expected[i]);
        // Red, green and blue are kept, but the opaque alpha 255 comes out as 31, so the plane
        // stays see-through.
        EXPECT_EQ(colourAt(g, i), (Color{31, 1, 2, 3}));
    }
}

TEST(SceneGeometryBuilders, TheGizmoIsThreeAxesFromTheOrigin) {
    const Geometry g = sceneFactory().createAxisGizmoGeometryBuilder(Color{255, 9, 9, 9})->build();
    EXPECT_EQ(g.primitive, GeometryPrimitive::lines);
    ASSERT_EQ(vertexCount(g), 6u);
    // An empty brace is the origin, which starts each of the three segments. The axes end at the
    // front (-z), the left (-x) and the top (+y), in that order.
    const std::vector<TrajectoryPoint> expected{{}, {0.0f, 0.0f, -0.85f}, {}, {-0.85f, 0.0f, 0.0f},
                                                {}, {0.0f, 0.85f, 0.0f}};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(builtVertexAt(g, i), expected[i]);
}

TEST(SceneGeometryBuilders, TheHeadIsScaledToFifteenCentimetresCentredAndTurnedToFaceTheFront) {
    // A small mesh of its own: bounds x 1..3, y 0..2, z 5..7.
    const std::vector<MeshTriangle> mesh{
        {{TrajectoryPoint{1.0f, 0.0f, 5.0f}, TrajectoryPoint{3.0f, 2.0f, 5.0f},
          TrajectoryPoint{2.0f, 1.0f, 7.0f}}},
        {{TrajectoryPoint{1.0f, 2.0f, 7.0f}, TrajectoryPoint{3.0f, 0.0f, 7.0f},
          TrajectoryPoint{2.0f, 1.0f, 5.0f}}},
    };
    const ISceneFactory& factory = sceneFactory();
    const Geometry fill = factory.createHeadFillGeometryBuilder(mesh, Color{255, 1, 1, 1})->build();
    const Geometry wire = factory.createHeadWireGeometryBuilder(mesh, Color{255, 2, 2, 2})->build();
    EXPECT_EQ(fill.primitive, GeometryPrimitive::triangles);
    EXPECT_EQ(wire.primitive, GeometryPrimitive::lines);
    // The bounds are 2 wide with centre (2, 1, 6), so the scale is 0.15 / 2 = 0.075. Vertex (3, 2,
    // 5) becomes (0.075, 0.075, -0.075), and the half turn around y then negates x and z.
    ASSERT_EQ(vertexCount(fill), 6u);
    // Two triangles with three edges of two vertices each. Edges are not merged between triangles.
    ASSERT_EQ(vertexCount(wire), 12u);
    // (3, 2, 5): right, top, front in the file becomes left, top, back.
    EXPECT_EQ(builtVertexAt(fill, 1), (TrajectoryPoint{-0.075f, 0.075f, 0.075f}));
    // Vertex (2, 1, 7) lies on the centre in x and y. The negated x is a negative zero, which
    // compares equal to zero.
    EXPECT_EQ(builtVertexAt(fill, 2), (TrajectoryPoint{-0.0f, 0.0f, -0.075f}));
    // Edges c0-c1, c1-c2, c2-c0 of the first triangle.
    for (std::size_t e = 0; e < 3; ++e) {
        EXPECT_EQ(builtVertexAt(wire, 2 * e), builtVertexAt(fill, e));
        // The modulo closes the outline: for e = 2 the edge ends at corner 0 again.
        EXPECT_EQ(builtVertexAt(wire, 2 * e + 1), builtVertexAt(fill, (e + 1) % 3));
    }
    EXPECT_EQ(colourAt(wire, 0), (Color{255, 2, 2, 2}));
    // A mesh without triangles has no bounds to scale by and must simply give an empty geometry.
    const std::vector<MeshTriangle> none;
    EXPECT_EQ(vertexCount(factory.createHeadFillGeometryBuilder(none, Color{})->build()), 0u);
}

TEST(SceneGeometryBuilders, AGestureWithAOnePointPathStillGetsAMarkerShadowAndDropLine) {
    const std::vector<VisualizedGesture> gestures{
        mono({1.0f, 1.5f, -2.0f}, 0.5f, "ff112233", {{1.0f, 1.5f, -2.0f}})};
    const ISceneFactory& factory = sceneFactory();
    // A single point forms no segment, so the trajectory stays empty although the markers below
    // are still drawn from the gesture's position.
    EXPECT_EQ(vertexCount(factory.createTrajectoryGeometryBuilder(gestures)->build()), 0u);
    EXPECT_EQ(vertexCount(factory.createSourceGeometryBuilder(gestures, Color{})->build()), 576u);
    // A shadow is a disc of 24 triangles, hence 72 vertices.
    EXPECT_EQ(vertexCount(factory.createSourceShadowGeometryBuilder(gestures)->build()), 72u);
    const Geometry drop = factory.createSourceDropLineGeometryBuilder(gestures)->build();
    ASSERT_EQ(vertexCount(drop), 2u);
    // The line runs from the source straight down to ear level, y = 0, with x and z unchanged.
    EXPECT_EQ(builtVertexAt(drop, 0), (TrajectoryPoint{1.0f, 1.5f, -2.0f}));
    EXPECT_EQ(builtVertexAt(drop, 1), (TrajectoryPoint{1.0f, 0.0f, -2.0f}));
    // The colour string's ff alpha is replaced by 140; the remaining digits give red 11, green 22
    // and blue 33 in hexadecimal.
    EXPECT_EQ(colourAt(drop, 0), (Color{140, 0x11, 0x22, 0x33}));
}

TEST(SceneGeometryBuilders, AGestureAtEarLevelHasAShadowButNoDropLine) {
    const std::vector<VisualizedGesture> gestures{mono({1.0f, 0.0f, -2.0f}, 0.5f, "ff112233")};
    const ISceneFactory& factory = sceneFactory();
    // At y = 0 both ends of the drop line would coincide, so no segment is produced.
    EXPECT_EQ(vertexCount(factory.createSourceDropLineGeometryBuilder(gestures)->build()), 0u);
    const Geometry shadow = factory.createSourceShadowGeometryBuilder(gestures)->build();
    ASSERT_EQ(vertexCount(shadow), 72u);
    EXPECT_EQ(shadow.primitive, GeometryPrimitive::triangles);
    // The first vertex of the disc is its centre, directly at the source because the source is
    // already at ear level.
    EXPECT_EQ(builtVertexAt(shadow, 0), (TrajectoryPoint{1.0f, 0.0f, -2.0f}));
    EXPECT_EQ(colourAt(shadow, 0), (Color{102, 0x11, 0x22, 0x33}));
}

TEST(SceneGeometryBuilders, EachPathIsDrawnInItsGesturesColour) {
    // Three points give two segments and two points give one, six vertices in total. The second
    // colour has a leading hash sign and capital letters, and both spellings must be read.
    const std::vector<VisualizedGesture> gestures{
        mono({}, 0.0f, "ff0000ff", {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}),
        mono({}, 0.0f, "#80FF0000", {{2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 1.0f}})};
    const Geometry g = sceneFactory().createTrajectoryGeometryBuilder(gestures)->build();
    EXPECT_EQ(g.primitive, GeometryPrimitive::lines);
    ASSERT_EQ(vertexCount(g), 6u);
    // Vertex 3 ends the first path's second segment. The second path begins afresh at vertex 4,
    // with no line joining the two.
    EXPECT_EQ(builtVertexAt(g, 3), (TrajectoryPoint{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(colourAt(g, 0), (Color{255, 0, 0, 255}));
    // Here the alpha of the colour string survives: hexadecimal 80 is 128.
    EXPECT_EQ(colourAt(g, 5), (Color{128, 255, 0, 0}));
}

TEST(SceneGeometryBuilders, AStereoGestureHasThreeMarkersUpToTwoHalosAndOneShadowAndDropLine) {
    const TrajectoryPoint centre{0.0f, 1.0f, -3.0f};
    const TrajectoryPoint left{-1.0f, 1.0f, -2.5f};
    const TrajectoryPoint right{1.0f, 1.0f, -2.5f};
    const std::vector<VisualizedGesture> gestures{stereo(centre, left, right, 0.5f, 1.0f)};
    const Color blend{255, 255, 255, 255};
    const ISceneFactory& factory = sceneFactory();

    const Geometry sources = factory.createSourceGeometryBuilder(gestures, blend)->build();
    EXPECT_EQ(sources.primitive, GeometryPrimitive::triangles);
    ASSERT_EQ(vertexCount(sources), 3 * 576u);
    // The order is left, right, centre. The channel markers have a radius of 6 cm; the centre
    // marker is smaller, at 4 cm.
    expectSphere(sources, 0, left, 0.06f);
    expectSphere(sources, 576, right, 0.06f);
    expectSphere(sources, 1152, centre, 0.04f);
    EXPECT_EQ(colourAt(sources, 0), (Color{255, 0, 255, 0}));
    // The centre marker is mixed halfway with the blend colour, which sets it apart from the
    // channel markers in the plain gesture colour.
    EXPECT_EQ(colourAt(sources, 1152), interpolated(Color{255, 0, 255, 0}, blend, 0.5f));

    const Geometry halos = factory.createHaloGeometryBuilder(gestures)->build();
    // Only the two channels get halos; the centre marker has none.
    ASSERT_EQ(vertexCount(halos), 2 * 576u);
    // The halo's radius grows with the square of the level: at 0.5 it is 0.06 + 0.12 * 0.25 =
    // 0.09, at 1.0 it is 0.06 + 0.12 = 0.18.
    expectSphere(halos, 0, left, 0.06f + 0.12f * 0.25f);
    expectSphere(halos, 576, right, 0.18f);
    EXPECT_EQ(colourAt(halos, 0), (Color{89, 0, 255, 0}));

    EXPECT_EQ(vertexCount(factory.createSourceShadowGeometryBuilder(gestures)->build()), 72u);
    const Geometry drop = factory.createSourceDropLineGeometryBuilder(gestures)->build();
    ASSERT_EQ(vertexCount(drop), 2u);
    // The single drop line hangs from the gesture's centre, not from either channel.
    EXPECT_EQ(builtVertexAt(drop, 0), centre);
}

TEST(SceneGeometryBuilders, AHaloGrowsWithTheLevelAndASilentSourceHasNone) {
    // Levels of zero and below give no halo, so their radius is not looked at. Level 3 gives the
    // same 0.18 as level 1, which shows that the level is limited to 1 before it is squared.
    struct Case {
        float level;
        std::size_t spheres;
        float radius;
    };
    for (const Case& c : {Case{0.0f, 0, 0.0f}, Case{-0.5f, 0, 0.0f}, Case{0.5f, 1, 0.09f},
                          Case{1.0f, 1, 0.18f}, Case{3.0f, 1, 0.18f}}) {
        const std::vector<VisualizedGesture> gestures{
            mono({0.5f, 0.5f, 0.5f}, c.level, "ff000000")};
        const Geometry g = sceneFactory().createHaloGeometryBuilder(gestures)->build();
        ASSERT_EQ(vertexCount(g), c.spheres * 576) << "level " << c.level;
        if (c.spheres > 0)
            expectSphere(g, 0, {0.5f, 0.5f, 0.5f}, c.radius);
    }
    // A stereo source with one silent channel: one halo, at the other.
    const std::vector<VisualizedGesture> half{
        stereo({}, {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.0f, 0.5f)};
    // The gesture's overall level is 0.5 here, yet the left channel stays without a halo, so the
    // decision is made per channel.
    const Geometry g = sceneFactory().createHaloGeometryBuilder(half)->build();
    ASSERT_EQ(vertexCount(g), 576u);
    expectSphere(g, 0, {1.0f, 0.0f, 0.0f}, 0.09f);
}

TEST(SceneGeometryBuilders, GestureBuildersFollowTheLiveGestureList) {
    // The builder is created on the empty list. Growing a vector may move its elements, so the
    // builder has to refer to the vector itself, not to its storage at creation time.
    std::vector<VisualizedGesture> gestures;
    const auto shadows = sceneFactory().createSourceShadowGeometryBuilder(gestures);
    EXPECT_EQ(vertexCount(shadows->build()), 0u);
    gestures.push_back(mono({}, 1.0f, "ff000000"));
    gestures.push_back(mono({}, 1.0f, "ff000000"));
    // Two gestures at the same position are not merged: 2 * 72 = 144 vertices.
    EXPECT_EQ(vertexCount(shadows->build()), 144u);
}

} // namespace
} // namespace tk::qel::core
