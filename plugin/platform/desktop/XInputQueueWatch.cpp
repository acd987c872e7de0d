// The X11 declarations of JUCE's window system (its loaded Xlib functions and
// its display connection) come only with this switch.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "plugin/platform/desktop/XInputQueueWatch.h"

namespace tk::qel {

#if JUCE_LINUX || JUCE_BSD

namespace {

// When JUCE's Xlib queue holds events its message loop has not seen, sends
// `shown`'s window a client message of no type (JUCE's window handling acts
// on none such): its arrival on the socket makes the loop read the queue.
void wakeForQueuedInput(juce::Component& shown) {
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = shown.getPeer();
    if (system == nullptr || !system->isX11Available() || system->getDisplay() == nullptr ||
        peer == nullptr)
        return;
    ::Display* display = system->getDisplay();
    auto* x11 = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    if (x11->xEventsQueued(display, QueuedAlready) == 0)
        return;
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.display = display;
    wake.xclient.window =
        static_cast<::Window>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
    wake.xclient.message_type = None;
    wake.xclient.format = 32;
    x11->xSendEvent(display, wake.xclient.window, False, NoEventMask, &wake);
    x11->xFlush(display);
}

} // namespace

XInputQueueWatch::XInputQueueWatch(juce::Component& shown)
    : frames_(&shown, [&shown] { wakeForQueuedInput(shown); }) {}

#else

XInputQueueWatch::XInputQueueWatch(juce::Component& shown)
    : frames_(&shown, [] {}) {}

#endif

} // namespace tk::qel
