#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "tools/hrtf_tables/HrirPack.h"

namespace tk::tools {

constexpr std::size_t kDirectionCount = 8802;

// One measured response pair, scaled to [-1, 1).
struct MeasuredResponse {
    std::array<float, kMeasuredFrames> left{};
    std::array<float, kMeasuredFrames> right{};
};

struct MeasuredDirection {
    float azimuth = 0.0f;   // degrees, 0..360, data convention
    float elevation = 0.0f; // degrees, -90..90
    MeasuredResponse response;
};

// The set's directions ordered by azimuth, then elevation. Of the many files
// at each pole only the one at azimuth 0 is kept (the set holds one direction
// per pole). Throws std::runtime_error with a readable message when the count
// is not 8802.
std::vector<MeasuredDirection> listDirections(const HrirPack& pack);

} // namespace tk::tools
