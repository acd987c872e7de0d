#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "dsp/hrtf/ISphericalTriangulation.h"
#include "dsp/hrtf/MaxDotProductTree.h"
#include "dsp/hrtf/TriangleCellIndex.h"

namespace tk::dsp {

// Covers the sphere of directions with the convex hull of the given points
// (randomised incremental hull with conflict lists, expected O(n log n)) and
// locates the hull triangle that holds a query direction.
//
// The hull is built on a deterministically jittered, normalised copy of the
// points (splitmix64-seeded offsets of at most 5e-5 per component) so that
// ring-shaped sets with many coplanar points are in general position; the
// weights of locate() use the points as given. The same points always give
// the same triangles in the same order. A point counts as outside a face
// only when it lies more than 1e-9 above it, measured along the face's
// unnormalised normal: where points crowd (a ring of 400 next to a pole), a
// few end up inside the hull with no triangle of their own.
//
// Fewer than 4 points give no triangles, and points on one great circle only
// triangles whose weights cannot be computed: locate() then answers with the
// nearest point at weight 1.
//
// locate(): the point with the largest dot product with the query (the first
// of equals); the first of its triangles (ascending) whose barycentric weights
// are all >= -1e-7; else the first such triangle of all; else, of its
// triangles, the one whose smallest weight is largest. Weights are clamped at
// 0 and normalised to sum 1. A tree of cones finds the point and a cell index
// over the triangles skips those that cannot pass; both return exactly what
// full scans return, ties included.
class SphericalTriangulation final : public ISphericalTriangulation {
public:
    using Point = std::array<double, 3>;
    using Corners = std::array<std::size_t, 3>;

    explicit SphericalTriangulation(const std::vector<std::array<float, 3>>& points);

    // Thread-safe; allocate nothing.
    Triangle locate(const std::array<float, 3>& direction) const override;
    Triangle locateNear(const std::array<float, 3>& direction,
                        std::size_t& lastTriangle) const override;

    // The input points widened to double, the hull triangles (corners seen
    // counter-clockwise from outside) and, per point, its triangles ascending.
    const std::vector<Point>& vertices() const noexcept { return vertices_; }
    const std::vector<Corners>& triangles() const noexcept { return triangles_; }
    const std::vector<std::vector<std::size_t>>& vertexTriangles() const noexcept {
        return vertexTriangles_;
    }

private:
    using Weights = std::array<double, 3>;

    void buildTriangulation();
    std::size_t findNearestVertex(const Point& q) const;
    // Barycentric coordinates of q in the basis of triangle t's corners; fails
    // for a (near-)singular basis, and unless raw is set, when any coordinate
    // is below -1e-7.
    std::optional<Weights> computeWeights(std::size_t t, const Point& q, bool raw) const;
    std::optional<Weights> computeWeights(std::size_t t, const Point& q) const {
        return computeWeights(t, q, false);
    }
    Triangle makeTriangle(std::size_t t, const Weights& weights) const;
    // makeTriangle(), with t written to `triangle`.
    Triangle namedTriangle(std::size_t t, const Weights& weights, std::size_t& triangle) const;
    // locate() for a point, writing the number of the triangle found to
    // `triangle` (the triangle count when the result is a single vertex).
    Triangle locatePoint(const Point& q, std::size_t& triangle) const;
    static Triangle degenerateTriangle(std::size_t vertex);

    std::vector<Point> vertices_;
    std::vector<Corners> triangles_;
    std::vector<std::vector<std::size_t>> vertexTriangles_;
    MaxDotProductTree nearest_;

    // Per triangle (corners A, B, C): B x C, C x A, A x B and A · (B x C), as
    // computeWeights would compute them for every query.
    struct Basis {
        Point bc, ca, ab;
        double det;
    };
    std::vector<Basis> bases_;
    std::optional<TriangleCellIndex> cells_;
};

} // namespace tk::dsp
