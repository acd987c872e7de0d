/*
 * Expresses a direction as three vertex indices with weights. For a triangle, weightsOf solves for
 * the weights that combine its corners into the direction, and the search takes the first triangle
 * where none falls below a small negative tolerance. Each stage runs only if the one before it
 * gave no answer. Results leave through result, which clamps and normalises the weights, or
 * single, which puts the full weight on one vertex.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "dsp/hrtf/SphericalTriangulation.h"

namespace tk::dsp::test {

// SphericalTriangulation::locate written as plainly as possible over the
// triangulation's own data: a full scan for the nearest vertex, the nearest
// vertex's triangles, then every triangle, then the least violated triangle of
// the nearest vertex. The reference that the accelerated locate must match
// exactly.
inline ISphericalTriangulation::Triangle referenceLocate(const SphericalTriangulation& t,
                                                         const std::array<float, 3>& direction) {
    using Point = SphericalTriangulation::Point;
    using Weights = std::array<double, 3>;
    const auto& vertices = t.vertices();
    const auto& triangles = t.triangles();
    auto dot = [](const Point& a, const Point& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    auto cross = [](const Point& a, const Point& b) {
        return Point{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                     a[0] * b[1] - a[1] * b[0]};
    };
    // Cramer's rule for q = w0·a + w1·b + w2·c. With the unit axes as corners, det is 1 and q =
    // (1, 1, 0) gives (1, 1, 0). A determinant near zero means that the corners lie in one plane
    // with the origin, so no unique weights exist. With raw set, negative weights are returned
    // too.
    auto weightsOf = [&](std::size_t tri, const Point& q, bool raw) -> std::optional<Weights> {
        const Point& a = vertices[triangles[tri][0]];
        const Point& b = vertices[triangles[tri][1]];
        const Point& c = vertices[triangles[tri][2]];
        const double det = dot(a, cross(b, c));
        if (std::fabs(det) < 1e-18)
            return std::nullopt;
        const Weights w = {dot(q, cross(b, c)) / det, dot(q, cross(c, a)) / det,
                           dot(q, cross(a, b)) / det};
        if (raw || (w[0] >= -1e-7 && w[1] >= -1e-7 && w[2] >= -1e-7))
            return w;
        return std::nullopt;
    };
    // Clamping removes the negatives that the tolerance or the raw fallback let through; dividing
    // by the sum then turns (1, 1, 0) into (0.5, 0.5, 0).
    auto result = [&](std::size_t tri, const Weights& w) {
        const double w0 = std::max(w[0], 0.0), w1 = std::max(w[1], 0.0), w2 = std::max(w[2], 0.0);
        const double sum = w0 + w1 + w2;
        ISphericalTriangulation::Triangle r;
        r.indices = triangles[tri];
        if (sum > 0.0)
            r.weights = {float(w0 / sum), float(w1 / sum), float(w2 / sum)};
        return r;
    };
    auto single = [](std::size_t v) {
        ISphericalTriangulation::Triangle r;
        r.indices = {v, v, v};
        r.weights = {1.0f, 0.0f, 0.0f};
        return r;
    };

    // Index 0 names no vertex here, so it must not be looked up.
    if (vertices.empty())
        return single(0);
    const Point q = {direction[0], direction[1], direction[2]};
    std::size_t v = 0;
    double best = dot(q, vertices[0]);
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const double d = dot(q, vertices[i]);
        // The strict comparison keeps the lowest index on a tie.
        if (d > best) {
            best = d;
            v = i;
        }
    }
    if (triangles.empty())
        return single(v);
    // A direction on a shared edge fits several triangles, so the scan order decides which one is
    // returned.
    for (std::size_t tri : t.vertexTriangles()[v])
        if (const auto w = weightsOf(tri, q, false))
            return result(tri, *w);
    for (std::size_t tri = 0; tri < triangles.size(); ++tri)
        if (const auto w = weightsOf(tri, q, false))
            return result(tri, *w);
    std::optional<std::size_t> chosen;
    Weights chosenWeights{};
    double largestSmallest = 0.0;
    for (std::size_t tri : t.vertexTriangles()[v]) {
        const auto w = weightsOf(tri, q, true);
        if (!w)
            continue;
        const double smallest = std::min({(*w)[0], (*w)[1], (*w)[2]});
        // The first candidate needs !chosen, because its smallest weight is usually below the
        // initial 0. After that, -0.02 beats -0.3.
        if (!chosen || smallest > largestSmallest) {
            chosen = tri;
            chosenWeights = *w;
            largestSmallest = smallest;
        }
    }
    return chosen ? result(*chosen, chosenWeights) : single(v);
}

} // namespace tk::dsp::test
