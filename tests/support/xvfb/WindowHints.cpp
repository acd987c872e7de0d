/*
 * Reads and writes the WM_NORMAL_HINTS property of a window through Xlib. Each function opens a
 * display connection of its own and closes it before returning, so the calls share no state and
 * need no order. When no display opens, the reader returns its defaults and the writer does
 * nothing.
 */
#include "support/xvfb/WindowHints.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tk::qel::test {

WindowSizeLimits readWindowSizeLimits(std::uintptr_t window) {
    WindowSizeLimits limits;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return limits;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, static_cast<::Window>(window), &hints, &supplied) != 0) {
        limits.read = true;
        // A hint field counts only when its flag is set; otherwise the limit stays 0 by 0 although
        // `read` is true.
        if ((hints.flags & PMinSize) != 0) {
            limits.minWidth = hints.min_width;
            limits.minHeight = hints.min_height;
        }
        if ((hints.flags & PMaxSize) != 0) {
            limits.maxWidth = hints.max_width;
            limits.maxHeight = hints.max_height;
        }
    }
    XCloseDisplay(display);
    return limits;
}

void writeBareSizeHints(std::uintptr_t window, int x, int y, int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    // Replaces the whole property, so limits published earlier are gone.
    XSetWMNormalHints(display, static_cast<::Window>(window), &hints);
    XCloseDisplay(display);
}

} // namespace tk::qel::test
