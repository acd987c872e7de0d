/*
 * Checks the low-level functions that append lines, spheres and discs to a flat vertex array, and
 * the transform that centres and scales a mesh. The append functions add whole vertices of
 * position and colour to the vector they are given, and vertexAt reads the positions back by
 * stride. Most positions are compared exactly, so the order of float operations in the reference
 * formulas is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/scene/Geometry.h"
#include "core/scene/MeshTransform.h"

namespace tk::qel::core {
namespace {

TrajectoryPoint vertexAt(const std::vector<float>& vertices, std::size_t index) {
    const float* v = vertices.data() + index * kFloatsPerVertex;
    return {v[0], v[1], v[2]};
}

TEST(SceneGeometry, AVertexIsItsPositionFollowedByRedGreenBlueAndAlpha) {
    std::vector<float> vertices;
    // Color takes alpha first, so 51 is the alpha and ends up last in the vertex, as 51 / 255.
    appendVertex(vertices, {1.5f, -2.0f, 3.25f}, Color{51, 255, 0, 102});
    EXPECT_EQ(vertices, (std::vector<float>{1.5f, -2.0f, 3.25f, 1.0f, 0.0f, 102.0f / 255.0f,
                                            51.0f / 255.0f}));
    EXPECT_EQ(vertexCount(Geometry{vertices, GeometryPrimitive::lines}), 1u);
}

TEST(SceneGeometry, APolylineOfNPointsGivesNMinusOneSegments) {
    const Color c{255, 1, 2, 3};
    for (std::size_t n : {0u, 1u, 2u, 5u}) {
        std::vector<TrajectoryPoint> points;
        for (std::size_t i = 0; i < n; ++i)
            points.push_back({static_cast<float>(i), 0.0f, 0.0f});
        std::vector<float> vertices;
        appendLine(vertices, points, c);
        // The case below two points is separate because n is unsigned: for n = 0 the term n - 1
        // would wrap to a huge number. Five points give 8 vertices.
        const std::size_t expected = n < 2 ? 0 : 2 * (n - 1);
        ASSERT_EQ(vertices.size(), expected * kFloatsPerVertex) << n << " points";
        // Written as s + 1 < n for the same reason; with n = 0 the loop does not run.
        for (std::size_t s = 0; s + 1 < n; ++s) {
            EXPECT_EQ(vertexAt(vertices, 2 * s), points[s]);
            EXPECT_EQ(vertexAt(vertices, 2 * s + 1), points[s + 1]);
        }
    }
}

// The sphere's vertices straight from the formula, one by one, as reference.
TrajectoryPoint spherePoint(const TrajectoryPoint& c, float r, int latitude, int longitude) {
    // Latitudes 0 to 8 run from the south to the north pole and longitudes 0 to 12 once around,
    // starting at +z. The results are compared bit for bit in value, so pi and the evaluation
    // order must stay in single precision as written.
    const float pi = 3.1415927f;
    const float phi = static_cast<float>(latitude) * pi / 8.0f - pi / 2.0f;
    const float lambda = static_cast<float>(longitude) * 2.0f * pi / 12.0f;
    return {c.x + r * std::cos(phi) * std::sin(lambda), c.y + r * std::sin(phi),
            c.z + r * std::cos(phi) * std::cos(lambda)};
}

TEST(SceneGeometry, ASphereIsEightBandsOfTwelveCellsOfTwoTrianglesExactlyAsTheFormulaGives) {
    const TrajectoryPoint centre{0.5f, -1.25f, 2.0f};
    const float radius = 0.06f;
    std::vector<float> vertices;
    appendSphere(vertices, centre, radius, Color{255, 0, 0, 0});
    ASSERT_EQ(vertices.size(), kSphereVertexCount * kFloatsPerVertex);
    // 8 bands * 12 cells * 2 triangles * 3 corners = 576.
    ASSERT_EQ(kSphereVertexCount, 576u);

    std::size_t k = 0;
    for (int i = 0; i < 8; ++i) {
        // The step starts at 1 because a cell spans the longitudes j - 1 to j. The index k runs on
        // through all the cells, so the order of bands and steps is checked too.
        for (int j = 1; j <= 12; ++j) {
            const TrajectoryPoint p00 = spherePoint(centre, radius, i, j - 1);
            const TrajectoryPoint p10 = spherePoint(centre, radius, i + 1, j - 1);
            const TrajectoryPoint p11 = spherePoint(centre, radius, i + 1, j);
            const TrajectoryPoint p01 = spherePoint(centre, radius, i, j);
            // Both triangles share the diagonal p00 to p11. Cells touching a pole keep all six
            // vertices although two corners practically coincide there.
            for (const TrajectoryPoint& expected : {p00, p10, p11, p00, p11, p01})
                ASSERT_EQ(vertexAt(vertices, k++), expected) << "band " << i << " step " << j;
        }
    }
}

TEST(SceneGeometry, ADiscIsAFanOf24TrianglesInTheHorizontalPlane) {
    const TrajectoryPoint centre{1.0f, 0.0f, -2.0f};
    std::vector<float> vertices;
    appendHorizontalDisc(vertices, centre, 0.2f, Color{255, 0, 0, 0});
    ASSERT_EQ(vertices.size(), 72 * kFloatsPerVertex);
    for (std::size_t t = 0; t < 24; ++t) {
        EXPECT_EQ(vertexAt(vertices, 3 * t), centre);
        for (std::size_t corner = 1; corner <= 2; ++corner) {
            const TrajectoryPoint rim = vertexAt(vertices, 3 * t + corner);
            EXPECT_EQ(rim.y, 0.0f);
            EXPECT_NEAR(std::hypot(rim.x - centre.x, rim.z - centre.z), 0.2f, 1e-6f);
        }
        // Consecutive triangles share a rim point.
        if (t > 0) {
            // Vertex 3 * t - 1 is the last corner of the previous triangle. Without the check for
            // t > 0 the unsigned index would wrap around.
            EXPECT_EQ(vertexAt(vertices, 3 * t + 1), vertexAt(vertices, 3 * t - 1));
        }
    }
    // rim(0) lies straight behind the centre (+z), rim(6) to its right.
    EXPECT_EQ(vertexAt(vertices, 1), (TrajectoryPoint{1.0f, 0.0f, -1.8f}));
    // The second rim point of triangle 5 is rim(6), and 6 steps of 15° make a quarter turn, so x
    // is 1.0 + 0.2.
    const TrajectoryPoint quarter = vertexAt(vertices, 3 * 5 + 2);
    EXPECT_NEAR(quarter.x, 1.2f, 1e-6f);
    EXPECT_NEAR(quarter.z, -2.0f, 1e-6f);
}

TEST(SceneGeometry, AMeshIsCentredOnItsBoundsAndScaledToTheWantedWidth) {
    // Bounds x 1..3, y 0..2, z 5..7.
    const std::vector<MeshTriangle> mesh{
        {{TrajectoryPoint{1.0f, 0.0f, 5.0f}, TrajectoryPoint{3.0f, 0.5f, 6.0f},
          TrajectoryPoint{2.0f, 2.0f, 7.0f}}},
        {{TrajectoryPoint{1.5f, 1.0f, 5.5f}, TrajectoryPoint{2.0f, 1.0f, 6.0f},
          TrajectoryPoint{2.5f, 1.0f, 6.5f}}},
    };
    // The centre is the middle of the bounds, not the mean of the vertices, whose y would be about
    // 0.92 instead of 1. The scale is 0.15 / 2 = 0.075.
    const MeshTransform t = scaleToWidthTransform(mesh, 0.15f);
    EXPECT_EQ(t.centre, (TrajectoryPoint{2.0f, 1.0f, 6.0f}));
    EXPECT_EQ(t.scale, 0.075f);
    EXPECT_EQ(transformPoint(t, {3.0f, 2.0f, 5.0f}), (TrajectoryPoint{0.075f, 0.075f, -0.075f}));
    EXPECT_EQ(rotatedHalfTurnAroundY({0.075f, 0.075f, -0.075f}),
              (TrajectoryPoint{-0.075f, 0.075f, 0.075f}));
}

TEST(SceneGeometry, AMeshWithoutWidthKeepsItsSizeAndAnEmptyMeshIsTheIdentity) {
    const std::vector<MeshTriangle> flat{
        {{TrajectoryPoint{1.0f, 0.0f, 0.0f}, TrajectoryPoint{1.0f, 4.0f, 0.0f},
          TrajectoryPoint{1.0f, 0.0f, 2.0f}}}};
    // All x are 1, so the width is zero and dividing by it would give an infinite scale; the scale
    // stays 1, while the centring still applies.
    const MeshTransform t = scaleToWidthTransform(flat, 0.15f);
    EXPECT_EQ(t.centre, (TrajectoryPoint{1.0f, 2.0f, 1.0f}));
    EXPECT_EQ(t.scale, 1.0f);
    EXPECT_EQ(scaleToWidthTransform({}, 0.15f), (MeshTransform{{0.0f, 0.0f, 0.0f}, 1.0f}));
}

TEST(SceneGeometry, HalfSidesAreLimitedToOneAndThirtyMetresFirst) {
    // The full side is limited before it is halved: 40 becomes 30 and then 15. Halving first would
    // give 20. Negative sides are raised to 1 as well.
    EXPECT_EQ(sceneHalfSide(0.5f), 0.5f);
    EXPECT_EQ(sceneHalfSide(12.0f), 6.0f);
    EXPECT_EQ(sceneHalfSide(40.0f), 15.0f);
    EXPECT_EQ(sceneHalfSide(-2.0f), 0.5f);
}

} // namespace
} // namespace tk::qel::core
