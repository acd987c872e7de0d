#pragma once

namespace tk::qel {

// The standalone application keeps its session (the plug-in's state: the
// open room) in its settings file, which JUCE's wrapper writes only when its
// window is closed. Writes it now, so that a crash does not make the next
// start forget which room was open. False when this process is no
// standalone application or its window is not up yet. Message thread.
bool saveStandaloneSession();

} // namespace tk::qel
