/*
 * Reads a rectangle of the root window over a separate X connection, opened and closed within the
 * call, and converts it to opaque ARGB pixels.
 */
#include "support/xvfb/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tk::qel::test {

ScreenPixels grabScreen(int x, int y, int width, int height) {
    ScreenPixels pixels;
    // Return before the casts to unsigned below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0)
        return pixels;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return pixels;
    XSync(display, False);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    if (image != nullptr) {
        pixels.width = width;
        pixels.height = height;
        pixels.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // Rows are stored one after another: at width 4, column 1 of row 2 has index 2 * 4 + 1 =
        // 9. The mask keeps the low 24 bits, and the OR sets alpha to 0xFF.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels.argb[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(column)] =
                    0xFF000000u |
                    (static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0x00FFFFFFu);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

} // namespace tk::qel::test
