#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk::dsp {

// Narrows down which triangles of a spherical triangulation can pass the
// barycentric containment test (every weight >= -1e-7) for a query direction,
// without ever leaving one out: for any query it vouches for, every triangle
// that passes is among the candidates.
//
// The sphere is split into the six faces of a cube, each a grid of cells in
// gnomonic coordinates (a point p on the face with axis a and sign s maps to
// (p_b, p_c) / (s·p_a)), where great-circle arcs are straight lines. A
// triangle joins each cell that its projection, widened by a margin (kMargin), touches.
// A triangle that passes for q contains q's direction up to an angle bounded
// by the test's tolerance and the rounding of the weights; the margin covers
// that angle many times over. Triangles for which that bound does not hold
// (near-singular, or wider than 60 degrees from their centre) are candidates
// for every query. Queries that are zero, not finite, or so short against the
// points that the tolerance becomes a wide angle are not vouched for.
class TriangleCellIndex {
public:
    using Point = std::array<double, 3>;

    TriangleCellIndex(const std::vector<Point>& vertices,
                      const std::vector<std::array<std::size_t, 3>>& triangles);

    // Two ascending, disjoint lists of triangle indices.
    struct Candidates {
        const std::uint32_t* cell = nullptr;
        std::size_t cellCount = 0;
        const std::uint32_t* always = nullptr;
        std::size_t alwaysCount = 0;
    };

    // False when the index cannot vouch for q: every triangle is a candidate.
    bool candidates(const Point& q, Candidates& out) const;

private:
    static constexpr std::size_t kGridSize = 64;
    static constexpr std::size_t kCellsPerFace = kGridSize * kGridSize;

    std::size_t cellOf(const Point& q) const;

    bool enabled_ = false;
    double minNorm_ = 0.0;
    double maxNorm_ = 0.0;
    std::vector<std::uint32_t> cellStart_; // 6·kCellsPerFace + 1 offsets into cellTriangles_
    std::vector<std::uint32_t> cellTriangles_;
    std::vector<std::uint32_t> always_;
};

} // namespace tk::dsp
