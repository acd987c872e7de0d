// The X11 declarations of JUCE's window system (its loaded Xlib functions and
// its display connection) come only with this switch.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "plugin/platform/desktop/FixedWindowSize.h"

namespace tk::qel {

#if JUCE_LINUX || JUCE_BSD

namespace {

// WM_SIZE_HINTS as the property holds it (ICCCM 4.1.2.3): flags, four
// obsolete fields, then minimum and maximum width and height, ... 18 fields.
constexpr long kSizeHintFields = 18;
constexpr int kMinWidthField = 5;

// The window's native handle while `window` has a native window of its own.
::Window nativeWindowOf(juce::Component& window) {
    auto* peer = window.getPeer();
    if (peer == nullptr || &peer->getComponent() != &window)
        return 0;
    return static_cast<::Window>(
        reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
}

} // namespace

// The second connection to the display, on which the hints' changes arrive
// as PropertyNotify events (JUCE's own connection keeps its events to
// itself). Its socket is served by JUCE's message loop.
struct FixedWindowSize::Watch {
    ::Display* display = nullptr;
    ::Window window = 0;
    int width = 0;
    int height = 0;

    ~Watch() {
        if (display == nullptr)
            return;
        juce::LinuxEventLoop::unregisterFdCallback(
            juce::X11Symbols::getInstance()->xConnectionNumber(display));
        juce::X11Symbols::getInstance()->xCloseDisplay(display);
    }

    // Whether the window's hints now name the fixed size as its minimum and
    // maximum.
    bool hintsHold() const {
        const juce::XWindowSystemUtilities::GetXProperty hints(
            display, window, XA_WM_NORMAL_HINTS, 0, kSizeHintFields, false, XA_WM_SIZE_HINTS);
        if (!hints.success || hints.actualFormat != 32 || hints.numItems < kMinWidthField + 4)
            return false;
        const auto* fields = reinterpret_cast<const long*>(hints.data);
        return (fields[0] & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize) &&
               fields[kMinWidthField] == width && fields[kMinWidthField + 1] == height &&
               fields[kMinWidthField + 2] == width && fields[kMinWidthField + 3] == height;
    }
};

FixedWindowSize::FixedWindowSize(juce::Component& window)
    : window_(window)
    , size_(window.getLocalBounds()) {}

FixedWindowSize::~FixedWindowSize() = default;

void FixedWindowSize::publish() {
    const ::Window handle = nativeWindowOf(window_);
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (handle == 0 || system == nullptr || !system->isX11Available() ||
        system->getDisplay() == nullptr)
        return;
    auto* peer = window_.getPeer();
    const double scale = peer->getPlatformScaleFactor();
    const auto bounds = peer->getBounds();
    const int width = juce::roundToInt(size_.getWidth() * scale);
    const int height = juce::roundToInt(size_.getHeight() * scale);
    if (width <= 0 || height <= 0)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    if (watch_ == nullptr || watch_->window != handle) {
        // A new native window (the first, or one made for a changed style).
        watch_.reset();
        auto watch = std::make_unique<Watch>();
        const auto name = juce::SystemStats::getEnvironmentVariable("DISPLAY", ":0.0");
        watch->display = x11->xOpenDisplay(name.toRawUTF8());
        if (watch->display != nullptr) {
            watch->window = handle;
            x11->xSelectInput(watch->display, handle, PropertyChangeMask);
            x11->xFlush(watch->display);
            juce::LinuxEventLoop::registerFdCallback(x11->xConnectionNumber(watch->display),
                                                     [this](int) { readWatch(); });
            watch_ = std::move(watch);
        }
    }
    if (watch_ != nullptr) {
        watch_->width = width;
        watch_->height = height;
    }

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XSizeHints* hints = x11->xAllocSizeHints();
    if (hints == nullptr)
        return;
    hints->flags = USPosition | USSize | PMinSize | PMaxSize;
    hints->x = juce::roundToInt(bounds.getX() * scale);
    hints->y = juce::roundToInt(bounds.getY() * scale);
    hints->width = hints->min_width = hints->max_width = width;
    hints->height = hints->min_height = hints->max_height = height;
    x11->xSetWMNormalHints(system->getDisplay(), handle, hints);
    x11->xFree(hints);
    x11->xFlush(system->getDisplay());
}

void FixedWindowSize::readWatch() {
    if (watch_ == nullptr)
        return;
    auto* x11 = juce::X11Symbols::getInstance();
    bool rewritten = false;
    while (x11->xPending(watch_->display) > 0) {
        XEvent event;
        x11->xNextEvent(watch_->display, &event);
        rewritten |= event.type == PropertyNotify && event.xproperty.atom == XA_WM_NORMAL_HINTS;
    }
    // Our own writes come back here too: they hold, so nothing loops.
    if (rewritten && !watch_->hintsHold())
        publish();
}

#else

struct FixedWindowSize::Watch {};

void FixedWindowSize::readWatch() {}

FixedWindowSize::FixedWindowSize(juce::Component& window)
    : window_(window)
    , size_(window.getLocalBounds()) {}

FixedWindowSize::~FixedWindowSize() = default;

void FixedWindowSize::publish() {}

#endif

} // namespace tk::qel
