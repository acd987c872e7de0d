#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tk::tools {

// The SADIE II KU100 (subject D1) 44.1 kHz, 16-bit WAV set: one stereo file
// of 256 frames per measured direction, named azi_<A>_ele_<E>.wav with a comma
// as the decimal separator (azi_103,3_ele_45,0.wav). Azimuth counts
// counter-clockwise seen from above (90 = the listener's left).
constexpr std::size_t measuredFrames = 256;
constexpr double measuredRate = 44100.0;
constexpr std::size_t directionCount = 8802;

struct MeasuredDirection {
    float azimuth = 0.0f;   // degrees, 0..360, data convention
    float elevation = 0.0f; // degrees, -90..90
    std::filesystem::path file;
};

// One measured response pair, channel 0 = left ear, scaled to [-1, 1).
struct MeasuredResponse {
    std::array<float, measuredFrames> left{};
    std::array<float, measuredFrames> right{};
};

// Lists the set's directions ordered by azimuth, then elevation. Of the many
// files at each pole only the one at azimuth 0 is kept (the set holds one
// direction per pole). Throws std::runtime_error with a readable message when
// the folder is missing, a name does not parse, a direction repeats or the
// count is not 8802.
std::vector<MeasuredDirection> listDirections(const std::filesystem::path& folder);

// Reads one file; throws std::runtime_error unless it is a PCM WAV with two
// 16-bit channels at 44100 Hz and exactly 256 frames.
MeasuredResponse readResponse(const std::filesystem::path& file);

} // namespace tk::tools
