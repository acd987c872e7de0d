#pragma once

#include <optional>
#include <string>

namespace tk::qel {

// The standalone application keeps its session (the plug-in's state: the
// open room) in its settings file, which JUCE's wrapper writes only when its
// window is closed. Writes it now, so that a crash does not make the next
// start forget which room was open. False when this process is no
// standalone application or its window is not up yet. Message thread.
bool saveStandaloneSession();

// Keeps the open room's name beside the session in the standalone
// application's settings (written with the session), so that a room whose
// folder has gone can still be named to the user by the name they gave it.
// Does nothing when this process is no standalone application or its window
// is not up yet. Message thread.
void rememberStandaloneRoomName(const std::string& uuid, const std::string& name);

// The name kept for room `uuid` in the standalone application's settings
// file as it is on disk; no value when the file keeps none for that room.
// Message thread.
std::optional<std::string> standaloneRoomName(const std::string& uuid);

} // namespace tk::qel
