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
};

} // namespace tk::dsp
