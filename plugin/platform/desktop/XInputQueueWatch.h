#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::qel {

// Gets the window's input that Xlib has already read to JUCE. JUCE 7 reads
// its X connection only when the connection's socket has data; a round trip
// made elsewhere on the message thread (a window being set up, a pointer
// query, a paint flushed) takes the events that came before its reply into
// Xlib's own queue, where they wait unseen until the server happens to send
// something else. A click made while the window was starting up, or while a
// busy machine held the application, stayed unanswered on a window at rest.
// On every frame of `shown`'s display (JUCE refreshes each window at that
// rate in any case), input waiting in that queue has the server send the
// window an event JUCE ignores, whose arrival makes JUCE read the whole queue.
// [message thread]; `shown` must outlive the watch.
class XInputQueueWatch final {
public:
    explicit XInputQueueWatch(juce::Component& shown);
    XInputQueueWatch(const XInputQueueWatch&) = delete;
    XInputQueueWatch& operator=(const XInputQueueWatch&) = delete;

private:
    juce::VBlankAttachment frames_;
};

} // namespace tk::qel
