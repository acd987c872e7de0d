#pragma once

#include <cstdint>

namespace tk::qel::core {

// The open tab of the gesture editor's lower pane. The values are fixed.
enum class SubEditorTab : std::int32_t {
    Elevation = 0,   // titled "Elevation"
    Motion = 1,      // titled "Motion"
    StereoWidth = 2, // titled "Stereo Width"
};

} // namespace tk::qel::core
