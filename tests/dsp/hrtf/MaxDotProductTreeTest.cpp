/*
 * Compares findMax() with a plain scan that returns the lowest index among the points with the
 * largest dot product. The index has to agree exactly, ties included, over random clouds, repeated
 * points, queries of very different lengths, and zero, infinite or NaN values on either side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "dsp/hrtf/MaxDotProductTree.h"

namespace tk::dsp {
namespace {

using Vector = std::array<double, 3>;

// The first of the points with the largest q·p, by a plain scan.
std::size_t firstLargest(const std::vector<Vector>& points, const Vector& q) {
    // The scan starts from point 0, so the list must not be empty.
    std::size_t best = 0;
    double bestValue = q[0] * points[0][0] + q[1] * points[0][1] + q[2] * points[0][2];
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double v = q[0] * points[i][0] + q[1] * points[i][1] + q[2] * points[i][2];
        // The strict comparison keeps the earliest of equal values and passes over NaN products,
        // since a comparison with NaN is false.
        if (v > bestValue) {
            bestValue = v;
            best = i;
        }
    }
    return best;
}

// Three independent normal draws, divided by their length, favour no direction.
Vector randomDirection(std::mt19937& rng) {
    std::normal_distribution<double> n;
    Vector v = {n(rng), n(rng), n(rng)};
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / l, v[1] / l, v[2] / l};
}

TEST(MaxDotProductTree, FindsWhatAFullScanFindsForCloudsOfEveryKind) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> length(0.6, 1.1);
    // Used as a power of ten, so query lengths run from 1e-6 to 1e6 and a fixed absolute tolerance
    // in the search would show up.
    std::uniform_real_distribution<double> scale(-6.0, 6.0);
    for (std::size_t n : {1u, 2u, 7u, 9u, 100u, 3000u}) {
        // Unit directions, directions of varied length, and the same with
        // exact duplicates, which tie.
        for (int kind = 0; kind < 3; ++kind) {
            std::vector<Vector> points(n);
            for (auto& p : points) {
                p = randomDirection(rng);
                if (kind >= 1)
                    for (double& c : p)
                        c *= length(rng);
            }
            if (kind == 2)
                for (std::size_t i = 1; i < n; i += 3)
                    points[i] = points[i / 2];
            const MaxDotProductTree tree(points);
            for (int k = 0; k < 400; ++k) {
                Vector q = randomDirection(rng);
                const double s = std::pow(10.0, scale(rng));
                for (double& c : q)
                    c *= s;
                ASSERT_EQ(tree.findMax(q), firstLargest(points, q))
                    << "n " << n << " kind " << kind;
            }
            // Queries along a point's own direction, exact and scaled.
            for (std::size_t i = 0; i < n; i += std::max<std::size_t>(1, n / 50)) {
                // The step visits every point of small clouds and 50 of the 3000, one in 60.
                ASSERT_EQ(tree.findMax(points[i]), firstLargest(points, points[i]));
                const Vector q = {points[i][0] * 3.0, points[i][1] * 3.0, points[i][2] * 3.0};
                ASSERT_EQ(tree.findMax(q), firstLargest(points, q));
            }
        }
    }
}

TEST(MaxDotProductTree, TiesGoToTheLowestIndex) {
    // The six axis directions and copies: along an axis diagonal several tie.
    std::vector<Vector> points = {{0, 0, 1},  {1, 0, 0},  {0, 1, 0},
                                  {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    // Five copies make 36 points, with index i repeating the axis i % 6.
    for (int copy = 0; copy < 5; ++copy)
        for (std::size_t i = 0; i < 6; ++i)
            points.push_back(points[i]);
    const MaxDotProductTree tree(points);
    // Points 1 and 2 and their copies all give 1, and index 1 is the lowest of them.
    EXPECT_EQ(tree.findMax({1, 1, 0}), 1u);
    EXPECT_EQ(tree.findMax({0, 1, 1}), 0u);
    // The three negative axes at 3, 4 and 5 tie at 1.
    EXPECT_EQ(tree.findMax({-1, -1, -1}), 3u);
    EXPECT_EQ(tree.findMax({0, 0, -2}), 5u);
}

TEST(MaxDotProductTree, ZeroAndNonFiniteQueriesGetTheScansAnswer) {
    std::mt19937 rng(22);
    std::vector<Vector> points(500);
    for (auto& p : points)
        p = randomDirection(rng);
    const MaxDotProductTree tree(points);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // With the zero query all points tie, and with NaN no product beats the first, so both answer
    // 0. The components of 1e300 give finite products, but their squares overflow, so a length
    // computed from squares would be infinite.
    for (const Vector& q : {Vector{0, 0, 0}, Vector{nan, 0, 0}, Vector{inf, 0, 0},
                            Vector{0, -inf, 1}, Vector{1e300, 1e300, 0}}) {
        EXPECT_EQ(tree.findMax(q), tree.findMaxLinear(q));
        EXPECT_EQ(tree.findMax(q), firstLargest(points, q));
    }
}

TEST(MaxDotProductTree, PointsThatAreZeroOrNotFiniteStillGetTheScansAnswer) {
    std::mt19937 rng(23);
    std::vector<Vector> points(200);
    for (auto& p : points)
        p = randomDirection(rng);
    points[17] = {0, 0, 0};
    // Its product with any query is NaN, so it can never win from index 40; at index 0 the scan
    // would start from it and never leave.
    points[40] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
    const MaxDotProductTree tree(points);
    for (int k = 0; k < 200; ++k) {
        const Vector q = randomDirection(rng);
        ASSERT_EQ(tree.findMax(q), firstLargest(points, q));
    }
    // Checked against a literal 0 because the scan would read points[0].
    EXPECT_EQ(MaxDotProductTree({}).findMax({1, 0, 0}), 0u);
}

} // namespace
} // namespace tk::dsp
