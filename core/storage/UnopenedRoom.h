#pragma once

#include <optional>
#include <string>

namespace tk::qel::core {

class IAppDataDirectory;
class IJsonSerializer;

// Why a room the session named could not be opened.
enum class UnopenedRoomCause { FolderMissing, NoReadableRoomJson, NotARoom };

// What runs the instance, which decides how the user is told what to do: a
// plug-in in a host has a session that names its room; the standalone
// application opens the room it had open last.
enum class InstanceHost { PluginHost, StandaloneApplication };

// A room that could not be opened: why, and the name the user knows it by,
// where any source still holds it (the folder's identifier is no name a user
// knows).
struct UnopenedRoom {
    UnopenedRoomCause cause = UnopenedRoomCause::FolderMissing;
    std::optional<std::string> name;
};

// Looks at the folder of room `uuid` for why it did not open and for its
// name: the name in its room.json where that still parses (as the room menu
// reads it), else `rememberedName` (what the caller kept of it, such as the
// standalone application's settings), else the name in the newest copy of
// room.json set aside in the folder. An empty name counts as none. Message
// thread.
UnopenedRoom inspectUnopenedRoom(IAppDataDirectory& directory, const IJsonSerializer& serializer,
                                 const std::string& uuid,
                                 const std::optional<std::string>& rememberedName);

// The fault text that tells the user which room did not open, why, and what
// to do, in the words of what runs the instance.
std::string describeUnopenedRoom(const UnopenedRoom& room, InstanceHost host);

} // namespace tk::qel::core
