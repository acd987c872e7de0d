#pragma once

#include <juce_graphics/juce_graphics.h>

struct _XDisplay;

namespace tk::qel::tools {

// Reads back what the X server shows on the screen, through a connection of
// its own to $DISPLAY: a grab sees the window exactly as a user would,
// OpenGL views and child windows included. The screen holds no window
// manager decorations (Xvfb), so a window's pixels start at its position.
class ScreenGrab {
public:
    ScreenGrab();
    ~ScreenGrab();
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    bool isOpen() const noexcept { return display_ != nullptr; }

    // The pixels of `area` (screen coordinates) as an opaque RGB image; a
    // null image when there is no display or the area leaves the screen.
    juce::Image grab(juce::Rectangle<int> area) const;

private:
    _XDisplay* display_ = nullptr;
};

} // namespace tk::qel::tools
