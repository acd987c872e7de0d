/*
 * Asks the X server for the window's map state over a connection of its own; no display or a
 * failed query gives false.
 */
#include "support/xvfb/WindowViewable.h"

#include <X11/Xlib.h>

namespace tk::qel::test {

bool isWindowViewable(std::uintptr_t window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XWindowAttributes attributes{};
    const bool viewable =
        XGetWindowAttributes(display, static_cast<::Window>(window), &attributes) != 0 &&
        attributes.map_state == IsViewable;
    XCloseDisplay(display);
    return viewable;
}

} // namespace tk::qel::test
