/*
 * Finds out why a room did not open and puts it into words for the user. The inspection first
 * settles the cause from the folder list and room.json, then tries one source after another for a
 * name until one gives a non-empty text. The description needs only that result and the kind of
 * host, and reads nothing from disk.
 */
#include "core/storage/UnopenedRoom.h"

#include <algorithm>
#include <vector>

#include "core/platform/IAppDataDirectory.h"
#include "core/storage/RoomBackupName.h"
#include "core/storage/StoredRoomName.h"

namespace tk::qel::core {

namespace {

constexpr const char* kRoomJson = "room.json";

// Turns an empty name into no name, so that the callers' checks go on to the next source.
std::optional<std::string> nonEmpty(std::optional<std::string> name) {
    if (name && name->empty())
        return std::nullopt;
    return name;
}

// The name in the newest readable copy set aside. The copies are numbered
// from one without gaps, so the search ends at the first missing one.
std::optional<std::string> nameInNewestBackup(IAppDataDirectory& directory,
                                              const IJsonSerializer& serializer,
                                              const std::string& uuid) {
    std::optional<std::string> newest;
    // A copy without a usable name does not end the search, it only leaves the earlier find in
    // place: with copies 1 to 3 and a damaged third, the name comes from copy 2.
    for (int number = 1; number <= kMaxRoomBackups; ++number) {
        const auto text = directory.readFile(uuid, roomBackupName(number));
        if (!text)
            break;
        if (auto name = nonEmpty(storedRoomName(serializer, *text)))
            newest = std::move(name);
    }
    return newest;
}

// The switch has no default, so a compiler can warn about a cause added later without a text.
const char* reasonOf(UnopenedRoomCause cause) {
    switch (cause) {
    case UnopenedRoomCause::NoReadableRoomJson:
        return "it has no readable room.json";
    case UnopenedRoomCause::NotARoom:
        return "its room.json does not read as a room";
    case UnopenedRoomCause::FolderMissing:
        break;
    }
    return "its folder is missing";
}

} // namespace

UnopenedRoom inspectUnopenedRoom(IAppDataDirectory& directory, const IJsonSerializer& serializer,
                                 const std::string& uuid,
                                 const std::optional<std::string>& rememberedName) {
    UnopenedRoom room;
    const auto folders = directory.listSubdirectories();
    // Tested before any read, since a missing folder holds neither a room.json nor copies: only
    // the remembered name is left to try.
    if (std::find(folders.begin(), folders.end(), uuid) == folders.end()) {
        room.cause = UnopenedRoomCause::FolderMissing;
        room.name = nonEmpty(rememberedName);
        return room;
    }
    const auto text = directory.readFile(uuid, kRoomJson);
    // The caller has already failed to open the room, so a text that can be read means that its
    // content was the obstacle.
    room.cause = text ? UnopenedRoomCause::NotARoom : UnopenedRoomCause::NoReadableRoomJson;
    if (text)
        room.name = nonEmpty(storedRoomName(serializer, *text));
    if (!room.name)
        room.name = nonEmpty(rememberedName);
    // Comes last because it may read and parse up to kMaxRoomBackups files.
    if (!room.name)
        room.name = nameInNewestBackup(directory, serializer, uuid);
    return room;
}

std::string describeUnopenedRoom(const UnopenedRoom& room, InstanceHost host) {
    const bool standalone = host == InstanceHost::StandaloneApplication;
    std::string which;
    if (room.name)
        which = "The room \"" + *room.name +
                (standalone ? "\" that QEL had open last" : "\" that this session uses");
    else
        which = standalone ? "The room QEL had open last" : "The room this session uses";
    const std::string what = standalone ? "Open another room or make a new one in the room menu."
                                        : "Open another room or make a new one in the room menu; "
                                          "until then the session keeps naming this one.";
    return which + " could not be opened: " + reasonOf(room.cause) + ". " + what;
}

} // namespace tk::qel::core
