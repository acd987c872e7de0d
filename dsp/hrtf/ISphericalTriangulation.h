#pragma once

#include <array>
#include <cstddef>

namespace tk::dsp {

// A triangulated sphere of directions that answers which triangle holds a
// query direction and with which barycentric weights.
class ISphericalTriangulation {
public:
    // The corners of the triangle found and the weights of those corners. The
    // weights are non-negative and sum to 1 ((1, 0, 0) when the result is a
    // single vertex), except in the last fallback when no weight is positive:
    // then all three are 0.
    struct Triangle {
        std::array<std::size_t, 3> indices{};
        std::array<float, 3> weights{};
    };

    virtual ~ISphericalTriangulation() = default;

    // direction need not be normalised. Thread-safe (the triangulation is
    // immutable).
    virtual Triangle locate(const std::array<float, 3>& direction) const = 0;
    // locate() for a caller whose directions move little from call to call:
    // lastTriangle is the caller's memory (any value; one that names no
    // triangle means none). While the direction stays inside that triangle it
    // is the answer, found without a search; otherwise locate() answers and
    // lastTriangle takes the number of the triangle it found. Where several
    // triangles hold the direction (on a shared edge, within rounding), the
    // remembered one may be another than locate() would take: the weights of
    // the shared corners agree within rounding and the other corner's is 0.
    virtual Triangle locateNear(const std::array<float, 3>& direction,
                                std::size_t& lastTriangle) const = 0;
};

} // namespace tk::dsp
