#pragma once

#include <array>
#include <string>
#include <vector>

namespace tk::qel::core {

// The gesture palette: 11 colours as eight lower-case hexadecimal digits,
// alpha first (AARRGGBB).
const std::array<std::string, 11>& defaultGestureColors();

// The colour a gesture is shown in: its own, or for the unassigned colour
// (Gesture::unassignedColor, which is not in the palette) the palette entry
// of its key (key mod 11, taken non-negative).
std::string gestureDisplayColor(const std::string& color, int key);

// The palette entry used least often in `colors` (texts outside the palette
// count for nothing); the lowest index among equals, entry 0 for none.
std::string contrastiveGestureColor(const std::vector<std::string>& colors);

} // namespace tk::qel::core
