#include "dsp/hrtf/TriangleCellIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tk::dsp {
namespace {
using Point = TriangleCellIndex::Point;

// Widening of each projected triangle, in gnomonic units (about 0.06 degrees
// at a face's centre). The widest angle by which a passing query can lie
// outside its triangle, scaled by the projection's largest stretch (3 at a
// face's corner), is kept below a third of it.
constexpr double kMargin = 1e-3;
constexpr double kLargestAllowedSlackSine = 1e-4;
// Triangles whose corners lie within this angle of their centre take part.
constexpr double kWidestIndexedCos = 0.5; // 60 degrees
// A triangle narrower than this (from its centre) that has a corner on the
// far side of a face's plane cannot reach that face's region (which lies
// within 54.74 degrees of the face's axis).
const double narrowCos = std::cos(17.0 * 3.14159265358979323846 / 180.0);
// Smallest |det| / (|A||B||C|) of an indexed triangle.
constexpr double kWellConditioned = 1e-6;

double dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double norm(const Point& a) {
    return std::sqrt(dot(a, a));
}

bool isFinite(const Point& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Face f: axis f / 2, sign + for even f; the two other axes in cyclic order.
struct Face {
    std::size_t axis, u, v;
    double sign;
};

Face face(std::size_t f) {
    const std::size_t axis = f / 2;
    return {axis, (axis + 1) % 3, (axis + 2) % 3, f % 2 == 0 ? 1.0 : -1.0};
}

using Point2 = std::array<double, 2>;

// Does the triangle (p0, p1, p2), widened by `kMargin`, touch the box
// [x0, x1] x [y0, y1]? Separating-axis test over the triangle's edge normals
// (the box's own axes are covered by the caller's bounding-box ranges).
bool touches(const std::array<Point2, 3>& p, double x0, double x1, double y0, double y1) {
    for (std::size_t i = 0; i < 3; ++i) {
        const Point2& a = p[i];
        const Point2& b = p[(i + 1) % 3];
        const Point2& c = p[(i + 2) % 3];
        Point2 n = {a[1] - b[1], b[0] - a[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1]);
        if (length == 0.0)
            continue;
        if (n[0] * (c[0] - a[0]) + n[1] * (c[1] - a[1]) < 0.0)
            n = {-n[0], -n[1]};
        // The box corner furthest along the inward normal.
        const double x = n[0] >= 0.0 ? x1 : x0;
        const double y = n[1] >= 0.0 ? y1 : y0;
        if (n[0] * (x - a[0]) + n[1] * (y - a[1]) < -kMargin * length)
            return false;
    }
    return true;
}
} // namespace

TriangleCellIndex::TriangleCellIndex(const std::vector<Point>& vertices,
                                     const std::vector<std::array<std::size_t, 3>>& triangles) {
    if (vertices.empty() || triangles.empty() ||
        triangles.size() > std::numeric_limits<std::uint32_t>::max())
        return;
    minNorm_ = std::numeric_limits<double>::infinity();
    for (const Point& p : vertices) {
        if (!isFinite(p))
            return;
        const double n = norm(p);
        minNorm_ = std::min(minNorm_, n);
        maxNorm_ = std::max(maxNorm_, n);
    }
    // The bound on a passing query's distance from its triangle assumes
    // corners of about one length.
    if (!(minNorm_ > 0.0) || !std::isfinite(maxNorm_) || maxNorm_ > 2.0 * minNorm_)
        return;

    // (cell, triangle) pairs in ascending triangle order, sorted into cells below.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    entries.reserve(8 * triangles.size());
    const double cellWidth = 2.0 / static_cast<double>(kGridSize);
    auto toCell = [&](double coordinate) {
        const double position = std::floor((coordinate + 1.0) / cellWidth);
        return static_cast<std::size_t>(
            std::clamp(position, 0.0, static_cast<double>(kGridSize - 1)));
    };
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const auto index = static_cast<std::uint32_t>(t);
        const Point& a = vertices[triangles[t][0]];
        const Point& b = vertices[triangles[t][1]];
        const Point& c = vertices[triangles[t][2]];
        const double det = dot(a, cross(b, c));
        Point centre{};
        for (const Point* p : {&a, &b, &c})
            for (std::size_t k = 0; k < 3; ++k)
                centre[k] += (*p)[k] / norm(*p);
        const double centreNorm = norm(centre);
        double cosRadius = -1.0;
        if (centreNorm > 0.0)
            cosRadius = std::min({dot(centre, a) / norm(a), dot(centre, b) / norm(b),
                                  dot(centre, c) / norm(c)}) /
                            centreNorm -
                        1e-9;
        if (!(std::fabs(det) >= kWellConditioned * norm(a) * norm(b) * norm(c)) ||
            !(cosRadius >= kWidestIndexedCos)) {
            always_.push_back(index);
            continue;
        }
        for (std::size_t f = 0; f < 6; ++f) {
            const Face fc = face(f);
            std::array<Point2, 3> projected{};
            bool inFront = true;
            for (std::size_t i = 0; i < 3; ++i) {
                const Point& p = vertices[triangles[t][i]];
                const double depth = fc.sign * p[fc.axis];
                if (!(depth > 0.0)) {
                    inFront = false;
                    break;
                }
                projected[i] = {p[fc.u] / depth, p[fc.v] / depth};
            }
            std::size_t u0 = 0, u1 = kGridSize - 1, v0 = 0, v1 = kGridSize - 1;
            if (inFront) {
                double minU = projected[0][0], maxU = minU, minV = projected[0][1], maxV = minV;
                for (const Point2& p : projected) {
                    minU = std::min(minU, p[0]);
                    maxU = std::max(maxU, p[0]);
                    minV = std::min(minV, p[1]);
                    maxV = std::max(maxV, p[1]);
                }
                if (maxU + kMargin < -1.0 || minU - kMargin > 1.0 || maxV + kMargin < -1.0 ||
                    minV - kMargin > 1.0)
                    continue;
                u0 = toCell(minU - kMargin);
                u1 = toCell(maxU + kMargin);
                v0 = toCell(minV - kMargin);
                v1 = toCell(maxV + kMargin);
            } else if (cosRadius >= narrowCos) {
                continue;
            }
            for (std::size_t iu = u0; iu <= u1; ++iu) {
                for (std::size_t iv = v0; iv <= v1; ++iv) {
                    const double x0 = -1.0 + static_cast<double>(iu) * cellWidth;
                    const double y0 = -1.0 + static_cast<double>(iv) * cellWidth;
                    if (!inFront || touches(projected, x0, x0 + cellWidth, y0, y0 + cellWidth))
                        entries.emplace_back(
                            static_cast<std::uint32_t>(f * kCellsPerFace + iu * kGridSize + iv),
                            index);
                }
            }
        }
    }

    // Counting sort by cell; stable, so every cell's list ascends.
    cellStart_.assign(6 * kCellsPerFace + 1, 0);
    for (const auto& entry : entries)
        ++cellStart_[entry.first + 1];
    for (std::size_t c = 0; c < 6 * kCellsPerFace; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellTriangles_.resize(entries.size());
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (const auto& entry : entries)
        cellTriangles_[next[entry.first]++] = entry.second;
    enabled_ = true;
}

std::size_t TriangleCellIndex::cellOf(const Point& q) const {
    std::size_t axis = 0;
    for (std::size_t k = 1; k < 3; ++k)
        if (std::fabs(q[k]) > std::fabs(q[axis]))
            axis = k;
    const std::size_t f = 2 * axis + (q[axis] < 0.0 ? 1 : 0);
    const Face fc = face(f);
    const double depth = fc.sign * q[fc.axis];
    const double cellWidth = 2.0 / static_cast<double>(kGridSize);
    auto toCell = [&](double coordinate) {
        const double position = std::floor((coordinate / depth + 1.0) / cellWidth);
        return static_cast<std::size_t>(
            std::clamp(position, 0.0, static_cast<double>(kGridSize - 1)));
    };
    return f * kCellsPerFace + toCell(q[fc.u]) * kGridSize + toCell(q[fc.v]);
}

bool TriangleCellIndex::candidates(const Point& q, Candidates& out) const {
    if (!enabled_ || !isFinite(q))
        return false;
    const double length = norm(q);
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    // A passing triangle's exact weights are at least -(1e-7 + rounding); the
    // rounding of weights of an indexed triangle stays below 2.4e-9·|q|/|corner|.
    // The negative part then moves q off the triangle's cone by an angle whose
    // sine is at most 3·that·|corner| / |q|.
    const double slackSine = 3.0 * (1e-7 + 2.4e-9 * length / minNorm_) * maxNorm_ / length;
    if (!(slackSine <= kLargestAllowedSlackSine))
        return false;
    const std::size_t cell = cellOf(q);
    out.cell = cellTriangles_.data() + cellStart_[cell];
    out.cellCount = cellStart_[cell + 1] - cellStart_[cell];
    out.always = always_.data();
    out.alwaysCount = always_.size();
    return true;
}

} // namespace tk::dsp
