#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// Tells the window manager that a top-level window keeps its present size:
// the X11 size hints (WM_NORMAL_HINTS) get that size as both the minimum and
// the maximum, beside the position and size JUCE gives them. JUCE 7 writes
// such hints for a window that is not resizable and then, in the same call,
// replaces them with hints that hold only a position and a size, so a tiling
// window manager may squeeze the window. Call it after every move or resize
// of the window. Does nothing for a component without a window of its own or
// without an X display. [message thread]
void publishFixedSize(juce::Component& window);

} // namespace tk::qel
