#pragma once

#include <optional>
#include <string>

namespace tk::qel {

// The standalone application keeps its session (the plug-in's state: the
// open room) in its settings file, which JUCE's wrapper writes only when its
// window is closed.

// What writing the session now came to.
struct StandaloneSessionWrite {
    // False when this process is no standalone application or its window is
    // not up yet: nothing was tried.
    bool tried = false;
    // Why the settings file could not be written; none when it was.
    std::optional<std::string> failure;
};

// Puts `state` (the plug-in's state blob) into the settings as the session and
// writes the settings file now, so that a crash does not make the next start
// forget which room was open. The room itself is not touched. [message
// thread]
StandaloneSessionWrite saveStandaloneSession(const std::string& state);

// The room a standalone start opens when its settings can hold no session:
// the settings file is not there and cannot be made (a file stands where its
// folder belongs, or the folder cannot be written). Then the session of the
// last run is lost, and instead of a new empty room at every start the room
// whose room.json was written last is opened. None when the settings work or
// there is no room. [message thread]
std::optional<std::string> roomToOpenWithoutSettings();

// Keeps the open room's name beside the session in the standalone
// application's settings (written with the session), so that a room whose
// folder has gone can still be named to the user by the name they gave it.
// Does nothing when this process is no standalone application or its window
// is not up yet. [message thread]
void rememberStandaloneRoomName(const std::string& uuid, const std::string& name);

// The name kept for room `uuid` in the standalone application's settings
// file as it is on disk; no value when the file keeps none for that room.
// [message thread]
std::optional<std::string> standaloneRoomName(const std::string& uuid);

} // namespace tk::qel
