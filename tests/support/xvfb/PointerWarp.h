#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel::test {

// Moves the X server's pointer to a global position and tells `window`'s
// peer. Reading the pointer back is a round trip that sends the warp, but the
// motion event it causes may then sit in Xlib's queue where JUCE's loop,
// which waits on the socket, does not see it; so the position the server
// reports is handed to the peer as that motion event would be. Returns that
// position. [message thread]
inline juce::Point<int> warpPointer(juce::Component& window, juce::Point<int> global) {
    juce::Desktop::setMousePosition(global);
    const auto live = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    if (auto* peer = window.getPeer())
        peer->handleMouseEvent(
            juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal(live),
            juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
            juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    return live.roundToInt();
}

} // namespace tk::qel::test
