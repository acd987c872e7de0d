#include "tools/hrtf_tables/MeasuredDirections.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tk::tools {

std::vector<MeasuredDirection> listDirections(const HrirPack& pack) {
    std::vector<MeasuredDirection> directions;
    for (const HrirPackEntry& entry : pack.entries) {
        // Each pole is one direction; the set's files at other azimuths there
        // repeat it with small differences.
        if ((entry.elevationTenths == 900 || entry.elevationTenths == -900) &&
            entry.azimuthTenths != 0)
            continue;
        MeasuredDirection& d = directions.emplace_back();
        // The nearest float to the degrees the name spells (103,3 -> 103.3).
        d.azimuth = static_cast<float>(entry.azimuthTenths / 10.0);
        d.elevation = static_cast<float>(entry.elevationTenths / 10.0);
        for (std::size_t i = 0; i < kMeasuredFrames; ++i) {
            d.response.left[i] = static_cast<float>(entry.left()[i]) / 32768.0f;
            d.response.right[i] = static_cast<float>(entry.right()[i]) / 32768.0f;
        }
    }
    if (directions.size() != kDirectionCount)
        throw std::runtime_error("Expected " + std::to_string(kDirectionCount) +
                                 " directions in the HRIR pack, found " +
                                 std::to_string(directions.size()));
    std::sort(directions.begin(), directions.end(), [](const auto& a, const auto& b) {
        return a.azimuth != b.azimuth ? a.azimuth < b.azimuth : a.elevation < b.elevation;
    });
    return directions;
}

} // namespace tk::tools
