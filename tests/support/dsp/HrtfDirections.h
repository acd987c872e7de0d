#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "resources/HrtfTables.h"

namespace tk::dsp::test {

constexpr std::size_t hrtfDirections = 8802;
constexpr std::size_t hrtfTaps = 256;

// The embedded set's azimuth (data convention: 90 = the listener's left) and
// elevation of direction i; both sets share them.
inline float hrtfAzimuth(std::size_t i) {
    return g_sadie_48k_data[i];
}
inline float hrtfElevation(std::size_t i) {
    return g_sadie_48k_data[hrtfDirections + i];
}

// The unit vectors that the database triangulates, computed as it does.
inline std::vector<std::array<float, 3>> hrtfDirectionPoints() {
    constexpr float pi = 3.1415927f;
    std::vector<std::array<float, 3>> points(hrtfDirections);
    for (std::size_t i = 0; i < hrtfDirections; ++i) {
        const float a = hrtfAzimuth(i) * pi / 180.0f;
        const float e = hrtfElevation(i) * pi / 180.0f;
        points[i] = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
    }
    return points;
}

} // namespace tk::dsp::test
