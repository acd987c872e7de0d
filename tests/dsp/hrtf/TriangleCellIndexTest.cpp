/*
 * Checks the cell index against a full scan: for random queries, each triangle whose own
 * containment test passes must be among the candidates. Both sides name a triangle by its position
 * in the triangulation's list. A second test covers queries where the index returns false and so
 * promises nothing about its lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "dsp/hrtf/SphericalTriangulation.h"
#include "dsp/hrtf/TriangleCellIndex.h"
#include "support/dsp/HrtfDirections.h"

namespace tk::dsp {
namespace {

using Point = TriangleCellIndex::Point;

// Solves q = u·a + v·b + w·c by Cramer's rule and accepts when no weight is below -1e-7. With the
// unit axes as corners, q = (0.5, 0.5, 0) gives 0.5, 0.5 and 0, so a border point passes.
bool passes(const SphericalTriangulation& t, std::size_t tri, const Point& q) {
    auto dot = [](const Point& a, const Point& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    auto cross = [](const Point& a, const Point& b) {
        return Point{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                     a[0] * b[1] - a[1] * b[0]};
    };
    const Point& a = t.vertices()[t.triangles()[tri][0]];
    const Point& b = t.vertices()[t.triangles()[tri][1]];
    const Point& c = t.vertices()[t.triangles()[tri][2]];
    const double det = dot(a, cross(b, c));
    // Corners almost in one plane with the origin leave nothing usable to divide by.
    if (std::fabs(det) < 1e-18)
        return false;
    return dot(q, cross(b, c)) / det >= -1e-7 && dot(q, cross(c, a)) / det >= -1e-7 &&
           dot(q, cross(a, b)) / det >= -1e-7;
}

TEST(TriangleCellIndex, EveryTriangleThatPassesForAQueryIsACandidate) {
    const SphericalTriangulation t(test::hrtfDirectionPoints());
    const TriangleCellIndex index(t.vertices(), t.triangles());
    std::mt19937 rng(41);
    std::normal_distribution<double> n;
    std::size_t passing = 0;
    for (int k = 0; k < 500; ++k) {
        Point q = {n(rng), n(rng), n(rng)};
        // Random draws hardly ever have two equal coordinates, so they are forced: k = 4 copies
        // q[2] into q[1].
        if (k % 4 == 0) // on a face or cell border of the cube
            q[k % 3] = q[(k + 1) % 3];
        TriangleCellIndex::Candidates c;
        ASSERT_TRUE(index.candidates(q, c));
        ASSERT_TRUE(std::is_sorted(c.cell, c.cell + c.cellCount));
        ASSERT_TRUE(std::is_sorted(c.always, c.always + c.alwaysCount));
        std::set<std::size_t> candidates(c.cell, c.cell + c.cellCount);
        candidates.insert(c.always, c.always + c.alwaysCount);
        ASSERT_EQ(candidates.size(), c.cellCount + c.alwaysCount); // disjoint, no repeats
        ASSERT_LT(candidates.size(), 1000u);                       // the point of the index
        for (std::size_t tri = 0; tri < t.triangles().size(); ++tri) {
            if (passes(t, tri, q)) {
                ++passing;
                ASSERT_TRUE(candidates.count(tri)) << "triangle " << tri << " query " << k;
            }
        }
    }
    // Without passing triangles the membership check would never run.
    EXPECT_GE(passing, 500u);
}

TEST(TriangleCellIndex, DoesNotVouchForQueriesItCannotBound) {
    const SphericalTriangulation t(test::hrtfDirectionPoints());
    const TriangleCellIndex index(t.vertices(), t.triangles());
    TriangleCellIndex::Candidates c;
    EXPECT_FALSE(index.candidates({0, 0, 0}, c));
    EXPECT_FALSE(index.candidates({std::nan(""), 0, 1}, c));
    EXPECT_FALSE(index.candidates({1e-5, 0, 0}, c)); // the -1e-7 tolerance is a wide angle here
    // Same direction as the refused 1e-5 query, so length alone decides.
    EXPECT_TRUE(index.candidates({0.3, 0, 0}, c));
    const TriangleCellIndex empty({}, {});
    EXPECT_FALSE(empty.candidates({1, 0, 0}, c));
}

} // namespace
} // namespace tk::dsp
