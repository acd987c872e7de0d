#pragma once

#include <cstdint>

namespace tk::qel::test {

// The size limits a window publishes to the window manager (its
// WM_NORMAL_HINTS), read back from the display named by DISPLAY. A limit
// that is not published reads as 0 by 0. Kept apart from JUCE's headers,
// which clash with Xlib's macros.
struct WindowSizeLimits {
    bool read = false;
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

WindowSizeLimits readWindowSizeLimits(std::uintptr_t window);

// Writes the window's size hints as JUCE 7 does when it places a window
// itself: a position and a size, no limits.
void writeBareSizeHints(std::uintptr_t window, int x, int y, int width, int height);

} // namespace tk::qel::test
