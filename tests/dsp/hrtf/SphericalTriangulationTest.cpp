/*
 * Checks the hull triangulation of direction sets and the lookup that turns a query into three
 * vertex indices and weights. Small shapes with known answers and structural checks of the hull
 * come first, and a hash fixes the measured set's triangle list. locate() is then compared with
 * referenceLocate() for exact equality, while locateNear(), which carries a triangle number from
 * call to call, is held to locate() within 1e-6 per vertex. Tests on the measured set share one
 * triangulation, built on first use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "dsp/base/Factory.h"
#include "dsp/hrtf/SphericalTriangulation.h"
#include "support/dsp/HrtfDirections.h"
#include "support/dsp/ReferenceLocate.h"

namespace tk::dsp {
namespace {

using Points = std::vector<std::array<float, 3>>;

std::array<float, 3> randomUnitDirection(std::mt19937& rng) {
    std::normal_distribution<float> n;
    std::array<float, 3> v{};
    float length = 0.0f;
    // Starting from length 0 enters the loop, and the negated comparison also repeats the draw if
    // the length were NaN. Very short vectors are redrawn because dividing by them would magnify
    // rounding.
    while (!(length > 1e-3f)) {
        v = {n(rng), n(rng), n(rng)};
        length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    return {v[0] / length, v[1] / length, v[2] / length};
}

Points randomDirections(std::size_t n, std::mt19937& rng) {
    Points points(n);
    for (auto& p : points)
        p = randomUnitDirection(rng);
    return points;
}

// The static is built once, on the first call, which spares each test the construction of the
// large hull. It is const, so no test can disturb another through it.
const SphericalTriangulation& hrtfTriangulation() {
    static const SphericalTriangulation t(test::hrtfDirectionPoints());
    return t;
}

// Equality is exact on purpose. A NaN weight would fail even if both sides had it, so degenerate
// queries must also give ordinary numbers. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void expectSameResult(const ISphericalTriangulation::Triangle& actual,
                      const ISphericalTriangulation::Triangle& expected,
                      const std::array<float, 3>& q) {
    ASSERT_EQ(actual.indices, expected.indices) << q[0] << " " << q[1] << " " << q[2];
    ASSERT_EQ(actual.weights, expected.weights) << q[0] << " " << q[1] << " " << q[2];
}

TEST(SphericalTriangulation, FourPointsFormingATetrahedronYieldExactlyItsFourFaces) {
    // Four alternate corners of a cube; s makes each of unit length, since 3 * s * s = 1.
    const float s = 1.0f / std::sqrt(3.0f);
    const Points points = {{s, s, s}, {s, -s, -s}, {-s, s, -s}, {-s, -s, s}};
    const SphericalTriangulation t(points);
    ASSERT_EQ(t.triangles().size(), 4u);
    std::set<std::set<std::size_t>> faces;
    for (const auto& corners : t.triangles()) {
        // Inner sets ignore the order of the corners, so four distinct entries show that no face
        // is listed twice.
        faces.insert({corners[0], corners[1], corners[2]});
        // Corners run counter-clockwise seen from outside.
        const auto& a = t.vertices()[corners[0]];
        const auto& b = t.vertices()[corners[1]];
        const auto& c = t.vertices()[corners[2]];
        const std::array<double, 3> ab = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const std::array<double, 3> ac = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product of the two edges. The origin lies inside the tetrahedron, so a
        // positive product with corner a means the normal points outwards.
        const std::array<double, 3> n = {ab[1] * ac[2] - ab[2] * ac[1],
                                         ab[2] * ac[0] - ab[0] * ac[2],
                                         ab[0] * ac[1] - ab[1] * ac[0]};
        EXPECT_GT(n[0] * a[0] + n[1] * a[1] + n[2] * a[2], 0.0);
    }
    EXPECT_EQ(faces.size(), 4u);
    // Each corner of a tetrahedron belongs to three of its four faces.
    for (std::size_t v = 0; v < 4; ++v)
        EXPECT_EQ(t.vertexTriangles()[v].size(), 3u);
}

TEST(SphericalTriangulation, FewerThanFourPointsAnswerWithTheNearestPointAtWeightOne) {
    const Points all = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (std::size_t n = 0; n <= 3; ++n) {
        const Points points(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        const SphericalTriangulation t(points);
        EXPECT_TRUE(t.triangles().empty());
        // The dot products with the three axes are 0.1, 0.2 and 0.9, so with two points index 1
        // wins. With no points the answer still says index 0, so a caller must check for an empty
        // set before using it to read a point.
        const auto r = t.locate({0.1f, 0.2f, 0.9f});
        const std::size_t expected = n == 0 ? 0 : n - 1; // each point added is nearer
        EXPECT_EQ(r.indices, (std::array<std::size_t, 3>{expected, expected, expected})) << n;
        EXPECT_EQ(r.weights, (std::array<float, 3>{1.0f, 0.0f, 0.0f})) << n;
    }
}

TEST(SphericalTriangulation, PointsOnOneGreatCircleAnswerWithTheNearestPointAtWeightOne) {
    Points ring;
    for (int i = 0; i < 24; ++i) {
        // The step is 15 degrees in radians, so 24 points go once round. All have z = 0 and
        // enclose no volume, which leaves no hull to build.
        const float a = float(i) * 0.2617994f;
        ring.push_back({std::cos(a), std::sin(a), 0.0f});
    }
    const SphericalTriangulation t(ring);
    std::mt19937 rng(31);
    for (int k = 0; k < 200; ++k) {
        const auto q = randomUnitDirection(rng);
        const auto r = t.locate(q);
        EXPECT_EQ(r.indices[0], r.indices[1]);
        EXPECT_EQ(r.indices[1], r.indices[2]);
        EXPECT_EQ(r.weights, (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
        // The reference has to take the same nearest-point fallback, ties included.
        expectSameResult(r, test::referenceLocate(t, q), q);
    }
}

TEST(SphericalTriangulation, TheHullOfScatteredDirectionsIsAClosedConvexSurface) {
    std::mt19937 rng(32);
    const Points points = randomDirections(1500, rng);
    const SphericalTriangulation t(points);
    const auto& v = t.vertices();
    // Closed and two-sided: every edge is used once in each direction, so
    // V - E + F = 2 with every vertex in use.
    std::map<std::pair<std::size_t, std::size_t>, int> directedEdges;
    // A triangle (a, b, c) adds the directed edges a to b, b to c and c to a. Its neighbour, wound
    // the same way, crosses the shared edge in the opposite direction.
    for (const auto& c : t.triangles())
        for (std::size_t m = 0; m < 3; ++m)
            ++directedEdges[{c[m], c[(m + 1) % 3]}];
    for (const auto& [edge, count] : directedEdges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(directedEdges.count({edge.second, edge.first}), 1u);
    }
    // Each triangle has three edges and each edge serves two triangles, so E = 3F / 2, and Euler's
    // formula gives F = 2V - 4: 2996 triangles for 1500 points.
    EXPECT_EQ(t.triangles().size(), 2 * points.size() - 4);
    // Convex: no direction lies clearly outside any face's plane.
    for (const auto& c : t.triangles()) {
        const auto& a = v[c[0]];
        const auto& b = v[c[1]];
        const auto& d = v[c[2]];
        const std::array<double, 3> ab = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const std::array<double, 3> ad = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
        std::array<double, 3> n = {ab[1] * ad[2] - ab[2] * ad[1], ab[2] * ad[0] - ab[0] * ad[2],
                                   ab[0] * ad[1] - ab[1] * ad[0]};
        // With a unit normal the product below is a distance from the face's plane, so 2e-4 means
        // the same for tiny and large faces. The small allowance is needed because the corners
        // themselves are rounded floats.
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (double& x : n)
            x /= length;
        for (const auto& p : v)
            ASSERT_LT(n[0] * (p[0] - a[0]) + n[1] * (p[1] - a[1]) + n[2] * (p[2] - a[2]), 2e-4);
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // With these scattered points every vertex must be a corner of some triangle; the measured
        // set further down does leave some out.
        EXPECT_FALSE(t.vertexTriangles()[i].empty()) << i;
        EXPECT_TRUE(std::is_sorted(t.vertexTriangles()[i].begin(), t.vertexTriangles()[i].end()));
    }
}

TEST(SphericalTriangulation, TheSamePointsAlwaysGiveTheSameTriangles) {
    const Points points = test::hrtfDirectionPoints();
    const Factory factory;
    const auto again = factory.createSphericalTriangulation(points);
    // The factory returns the interface, while the lists compared below belong to the concrete
    // class. The reference cast throws if the factory built some other type.
    const auto& built = dynamic_cast<const SphericalTriangulation&>(*again);
    EXPECT_EQ(built.triangles(), hrtfTriangulation().triangles());
    EXPECT_EQ(built.vertexTriangles(), hrtfTriangulation().vertexTriangles());
}

// The measured set's triangles are those every stored render was made with:
// a faster construction must find the very same ones in the same order.
TEST(SphericalTriangulation, TheMeasuredSetKeepsTheTrianglesRendersWereMadeWith) {
    const auto& triangles = hrtfTriangulation().triangles();
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a over the corner numbers
    for (const auto& corners : triangles)
        for (std::size_t corner : corners)
            for (int byte = 0; byte < 4; ++byte) {
                // Four bytes are fed lowest first, so the hash depends neither on the machine's
                // byte order nor on the width of size_t. Corner 300, which is 0x12c, feeds 0x2c,
                // 0x01, 0 and 0.
                hash ^= (corner >> (8 * byte)) & 0xff;
                hash *= 1099511628211ull;
            }
    EXPECT_EQ(triangles.size(), 17652u);
    // Corner order within a triangle and the order of triangles both enter the hash, so a list
    // with the same triangles rearranged fails too.
    EXPECT_EQ(hash, 18156593479738719405ull);
}

TEST(SphericalTriangulation, AMeasuredDirectionWithTrianglesGetsWeightOneOnItself) {
    const auto& t = hrtfTriangulation();
    const Points points = test::hrtfDirectionPoints();
    std::size_t withTriangles = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A point that is no triangle's corner cannot be returned as one; the next test covers
        // these.
        if (t.vertexTriangles()[i].empty())
            continue;
        ++withTriangles;
        const auto r = t.locate(points[i]);
        // The point may be any of the three corners, so its position is searched for before its
        // weight is read.
        const auto at = std::find(r.indices.begin(), r.indices.end(), i);
        ASSERT_NE(at, r.indices.end()) << i;
        EXPECT_NEAR(r.weights[static_cast<std::size_t>(at - r.indices.begin())], 1.0f, 1e-6f) << i;
    }
    // Guards against passing by skipping: fewer than 40 points may lack triangles, the same limit
    // as in the next test.
    EXPECT_GT(withTriangles, points.size() - 40);
}

TEST(SphericalTriangulation, DirectionsLeftInsideTheHullAreAnsweredByOtherTriangles) {
    // The visibility bound applies to unnormalised normals, so a few directions
    // of the crowded rings next to the poles end up inside the hull.
    const auto& t = hrtfTriangulation();
    const Points points = test::hrtfDirectionPoints();
    std::mt19937 rng(33);
    // About 0.01 degrees for a unit direction, so the queries stay right beside the point that has
    // no triangle. The first of the 20 uses the point itself.
    std::normal_distribution<float> jitter(0.0f, 2e-4f);
    std::size_t inside = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!t.vertexTriangles()[i].empty())
            continue;
        ++inside;
        for (int k = 0; k < 20; ++k) {
            auto q = points[i];
            if (k > 0)
                for (float& c : q)
                    c += jitter(rng);
            const auto r = t.locate(q);
            EXPECT_EQ(std::count(r.indices.begin(), r.indices.end(), i), 0);
            EXPECT_NEAR(r.weights[0] + r.weights[1] + r.weights[2], 1.0f, 1e-6f);
            expectSameResult(r, test::referenceLocate(t, q), q);
        }
    }
    // Without at least one such point the loop above would have checked nothing.
    EXPECT_GT(inside, 0u);
    EXPECT_LT(inside, 40u);
}

TEST(SphericalTriangulation, LocateReturnsExactlyWhatTheFullScansReturn) {
    const auto& hrtf = hrtfTriangulation();
    std::mt19937 rng(34);
    for (int k = 0; k < 6000; ++k) {
        const auto q = randomUnitDirection(rng);
        expectSameResult(hrtf.locate(q), test::referenceLocate(hrtf, q), q);
    }
    // Near the poles, where hundreds of triangles share a corner.
    std::uniform_real_distribution<float> angle(0.0f, 6.2831855f);
    // With z at 1 or -1 an offset of up to 0.1 keeps the query within about 5.7 degrees of the
    // pole. The query is left slightly longer than one.
    std::uniform_real_distribution<float> offPole(0.0f, 0.1f);
    for (int k = 0; k < 1500; ++k) {
        const float a = angle(rng);
        const float d = offPole(rng);
        const float z = k % 2 == 0 ? 1.0f : -1.0f;
        const std::array<float, 3> q = {d * std::cos(a), d * std::sin(a), z};
        expectSameResult(hrtf.locate(q), test::referenceLocate(hrtf, q), q);
    }
    // Queries of odd lengths and the degenerate ones.
    for (float scale : {1e-30f, 1e-6f, 0.01f, 7.0f, 1e20f}) {
        // At 1e-30 the squared length underflows to zero in float, and at 1e20 it overflows to
        // infinity, so both ends test more than a change of scale.
        for (int k = 0; k < 100; ++k) {
            auto q = randomUnitDirection(rng);
            for (float& c : q)
                c *= scale;
            expectSameResult(hrtf.locate(q), test::referenceLocate(hrtf, q), q);
        }
    }
    // For the zero, NaN and infinite queries there is no geometrically right answer; what counts
    // is that both lookups settle on the same one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const std::array<float, 3>& q :
         {std::array<float, 3>{0, 0, 0}, std::array<float, 3>{nan, 0, 1},
          std::array<float, 3>{std::numeric_limits<float>::infinity(), 0, 0}})
        expectSameResult(hrtf.locate(q), test::referenceLocate(hrtf, q), q);
}

TEST(SphericalTriangulation, LocateMatchesTheFullScansOnPointsOfVariedLengthAndRepeats) {
    std::mt19937 rng(35);
    std::uniform_real_distribution<float> length(0.6f, 1.1f);
    // At n = 4 the repeat below turns point 3 into a copy of point 1, leaving three distinct
    // points that enclose no volume. At n = 5 four distinct points remain.
    for (std::size_t n : {4u, 5u, 12u, 300u, 2000u}) {
        Points points = randomDirections(n, rng);
        for (auto& p : points) {
            const float l = length(rng);
            for (float& c : p)
                c *= l;
        }
        // Repeats can chain: point 3 copies point 1, and point 10 then copies point 3, so three
        // indices tie.
        for (std::size_t i = 3; i < n; i += 7)
            points[i] = points[i / 3]; // exact repeats tie for the nearest point
        const SphericalTriangulation t(points);
        for (int k = 0; k < 1500; ++k) {
            // Every third query is one of the points themselves, where a tie between repeats or
            // between triangles meeting at a corner is certain to matter.
            const auto q =
                k % 3 == 0 ? points[static_cast<std::size_t>(k) % n] : randomUnitDirection(rng);
            expectSameResult(t.locate(q), test::referenceLocate(t, q), q);
        }
    }
}

// Each corner's weight, by vertex (a vertex that appears twice adds up).
std::map<std::size_t, double> weightsByVertex(const ISphericalTriangulation::Triangle& t) {
    // On a shared edge two triangles can describe the same interpolation with different corner
    // lists. Summing by vertex and leaving out zero weights makes such answers comparable.
    std::map<std::size_t, double> weights;
    for (std::size_t c = 0; c < 3; ++c)
        if (t.weights[c] != 0.0f)
            weights[t.indices[c]] += t.weights[c];
    return weights;
}

// A direction that wanders in small steps over the measured set, with jumps
// and a memory that names no triangle: locateNear() gives the same
// interpolation as locate(), and mostly the same triangle, bit for bit.
TEST(SphericalTriangulation, LocateNearInterpolatesAsLocateDoesWhileTheDirectionMoves) {
    const SphericalTriangulation& t = hrtfTriangulation();
    std::mt19937 rng(29);
    // The largest value names no triangle, so the first call has to manage without a remembered
    // one.
    std::size_t memory = std::numeric_limits<std::size_t>::max();
    std::size_t identical = 0;
    const std::size_t steps = 4000;
    float azimuth = 0.0f, elevation = 0.0f;
    for (std::size_t i = 0; i < steps; ++i) {
        // Happens at steps 999, 1999, 2999 and 3999; the number is past the end of the list, so
        // using it as an index unchecked would read out of bounds.
        if (i % 1000 == 999)
            memory = t.triangles().size() + i; // names no triangle
        std::array<float, 3> q{};
        if (i % 500 == 250) {
            q = randomUnitDirection(rng); // a jump
        } else {
            // An ordinary step turns 0.37 degrees in azimuth and at most 0.17 in elevation. The
            // azimuth goes round about four times and is never wrapped, while the sine keeps the
            // elevation within 85 degrees of the horizon.
            azimuth += 0.37f;
            elevation = 85.0f * std::sin(0.002f * float(i));
            const float a = azimuth * 0.017453292f, e = elevation * 0.017453292f;
            q = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
        }
        // memory is both input and output: the call starts from the triangle it names and leaves a
        // valid number for the next step, even after a jump or an unusable value, as the assertion
        // below requires.
        const auto near = t.locateNear(q, memory);
        const auto full = t.locate(q);
        ASSERT_LT(memory, t.triangles().size()) << "step " << i;
        // Counted rather than required, because a direction on or very near an edge may be
        // answered from either side with weights that agree only within the tolerance.
        if (near.indices == full.indices && near.weights == full.weights)
            ++identical;
        const auto want = weightsByVertex(full);
        const auto got = weightsByVertex(near);
        for (const auto& [vertex, weight] : got) {
            // A vertex that locate() did not use counts as weight zero, so a neighbouring triangle
            // passes only if its extra corner has almost no weight.
            const auto found = want.find(vertex);
            ASSERT_NEAR(weight, found == want.end() ? 0.0 : found->second, 1e-6)
                << "step " << i << ", vertex " << vertex;
        }
        // The loop above visits only vertices locateNear() returned; this one catches those that
        // locate() alone used.
        for (const auto& [vertex, weight] : want) {
            if (got.count(vertex) == 0) {
                ASSERT_NEAR(weight, 0.0, 1e-6) << "step " << i << ", vertex " << vertex;
            }
        }
    }
    // More than 3600 of the 4000 steps must match exactly.
    EXPECT_GT(identical, steps * 9 / 10);
}

TEST(SphericalTriangulation, WeightsAreBarycentricCoordinatesThatRebuildTheQuery) {
    const auto& t = hrtfTriangulation();
    std::mt19937 rng(36);
    for (int k = 0; k < 2000; ++k) {
        const auto q = randomUnitDirection(rng);
        const auto r = t.locate(q);
        std::array<double, 3> rebuilt{};
        for (std::size_t c = 0; c < 3; ++c) {
            // No negative weight means that the query's ray passes through the triangle and not
            // beside it.
            EXPECT_GE(r.weights[c], 0.0f);
            for (std::size_t k2 = 0; k2 < 3; ++k2)
                rebuilt[k2] += r.weights[c] * t.vertices()[r.indices[c]][k2];
        }
        // The weighted sum of corners lies on the flat triangle, inside the sphere. For three
        // perpendicular unit corners at weight 1/3 each its length is about 0.577, so it is scaled
        // back to one before being compared with the unit query.
        const double length =
            std::sqrt(rebuilt[0] * rebuilt[0] + rebuilt[1] * rebuilt[1] + rebuilt[2] * rebuilt[2]);
        for (std::size_t k2 = 0; k2 < 3; ++k2)
            ASSERT_NEAR(rebuilt[k2] / length, q[k2], 1e-5) << k;
        EXPECT_NEAR(r.weights[0] + r.weights[1] + r.weights[2], 1.0f, 1e-6f);
    }
}

} // namespace
} // namespace tk::dsp
