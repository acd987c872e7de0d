#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// Keeps a top-level window at one size in the eyes of the window manager:
// its X11 size hints (WM_NORMAL_HINTS) name that size as both the minimum
// and the maximum, beside the window's position.
//
// JUCE 7 writes hints that hold only a position and a size whenever it
// places the window itself, which is not only on a move or a resize: the
// first paint after an idle spell (JUCE drops a window's back buffer after
// three seconds without painting, and places the window again when it makes
// a new one) does it too, with no callback to the window. So the hints are
// watched through an X connection of this object's own, and each time
// anything rewrites them without the fixed size they are written again.
//
// Does nothing for a component without a window of its own, without an X
// display or on other systems. [message thread] the window must outlive
// this object.
class FixedWindowSize final {
public:
    // The window's size now is the size it keeps.
    explicit FixedWindowSize(juce::Component& window);
    ~FixedWindowSize();
    FixedWindowSize(const FixedWindowSize&) = delete;
    FixedWindowSize& operator=(const FixedWindowSize&) = delete;

    // The size the window keeps, in the window's own (logical) pixels.
    juce::Rectangle<int> getSize() const { return size_; }

    // Writes the hints for the window's present native window and watches
    // that window from now on: call it after the window got a native window
    // (it was shown, or its style changed), moved or was resized.
    void publish();

private:
    struct Watch;

    // Takes the watch connection's events; a rewrite of the hints that lost
    // the fixed size publishes them again.
    void readWatch();

    juce::Component& window_;
    const juce::Rectangle<int> size_;
    std::unique_ptr<Watch> watch_;
};

} // namespace tk::qel
