#pragma once

#include <cstdint>
#include <vector>

namespace tk::qel::test {

// Pixels read back from the X display, as a user would see them: 0xFFRRGGBB,
// rows from the top.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    bool empty() const { return argb.empty(); }
    std::uint32_t at(int x, int y) const {
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};

// The rectangle of the screen of the display named by DISPLAY (whatever
// windows show there, OpenGL ones included); empty when the display cannot
// be opened or the rectangle leaves the screen. Kept apart from JUCE's
// headers, which clash with Xlib's macros.
ScreenPixels grabScreen(int x, int y, int width, int height);

} // namespace tk::qel::test
