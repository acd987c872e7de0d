// The X11 declarations of JUCE's window system (its loaded Xlib functions and
// its display connection) come only with this switch.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "plugin/platform/FixedWindowSize.h"

namespace tk::qel {

void publishFixedSize(juce::Component& window) {
#if JUCE_LINUX || JUCE_BSD
    auto* peer = window.getPeer();
    // A child component reports the peer of the window it sits in; only the component that owns
    // the peer goes on.
    if (peer == nullptr || &peer->getComponent() != &window)
        return;
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || !system->isX11Available() || system->getDisplay() == nullptr)
        return;
    const auto handle =
        static_cast<::Window>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
    if (handle == 0)
        return;
    // The peer's bounds are in logical units and X11 wants physical pixels: a width of 400 at
    // scale 1.5 is published as 600.
    const double scale = peer->getPlatformScaleFactor();
    const auto bounds = peer->getBounds();
    const int width = juce::roundToInt(bounds.getWidth() * scale);
    const int height = juce::roundToInt(bounds.getHeight() * scale);
    if (width <= 0 || height <= 0)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XSizeHints* hints = x11->xAllocSizeHints();
    if (hints == nullptr)
        return;
    // Setting the property replaces all earlier hints, so position and size are given again beside
    // the limits.
    hints->flags = USPosition | USSize | PMinSize | PMaxSize;
    hints->x = juce::roundToInt(bounds.getX() * scale);
    hints->y = juce::roundToInt(bounds.getY() * scale);
    // Equal minimum and maximum leave the window manager no other size to choose.
    hints->width = hints->min_width = hints->max_width = width;
    hints->height = hints->min_height = hints->max_height = height;
    x11->xSetWMNormalHints(system->getDisplay(), handle, hints);
    x11->xFree(hints);
    // Xlib buffers requests; flushing sends this one without waiting for later traffic.
    x11->xFlush(system->getDisplay());
#else
    juce::ignoreUnused(window);
#endif
}

} // namespace tk::qel
