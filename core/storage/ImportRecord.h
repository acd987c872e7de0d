#pragma once

#include <optional>
#include <set>
#include <string>

namespace tk::qel::core {

class IAppDataDirectory;
class Room;

// An import puts its copy of a sound and its first dry file in place under
// their final names before any room.json names them: a process that ends
// before the room is written would leave them behind, under names no
// different from a kept sound's. So, before the renames, the import adds
// both names to this record in the room's folder, and the record is settled
// once the room is written (RoomSaver) or opened again (RoomLoader): each
// recorded sample that the room's folder names (samplesNamedInRoomFolder)
// stays, with its dry file; every other recorded file is removed. Only names
// an import made go into the record, so a file the user put into the room is
// never one of them. The record holds one line per import, the sample's name
// and the dry file's name joined by '/' (which no plain file name holds).
inline constexpr const char* kImportRecordName = ".qel-imports-unsaved";

// [message thread] Adds an import's final names to the record; true once
// the record on disk holds them (the import must not rename its files
// otherwise).
bool recordImportedFiles(IAppDataDirectory& directory, const std::string& roomUuid,
                         const std::string& sampleName, const std::string& dryName);

// [message thread] The sample names that room `roomUuid`'s folder keeps:
// those its room.json names once read (escapes decoded, so the names
// compared are the names the room uses), and those named by the copies of
// room.json that QEL sets aside before replacing it (room.json.bak,
// room.json.bak2 ... up to kMaxRoomBackups: RoomBackupName.h). Those copies
// are the only ones QEL writes, tells the user of, and reads back; any other
// file (room.json.bak.orig, room.json.bak1001, a copy the user made) is no
// room of QEL's and keeps nothing. None when one of those texts does not
// read as a room: what it names cannot be told, so nothing may go.
std::optional<std::set<std::string>> samplesNamedInRoomFolder(IAppDataDirectory& directory,
                                                              const Room& room,
                                                              const std::string& roomUuid);

// [message thread] Settles the record of room `roomUuid`, whose text the
// caller read (kImportRecordName): removes each recorded sample the folder
// does not keep, with its dry file, and then the record; an entry whose
// files could not be removed stays in it for the next time. `kept` as
// samplesNamedInRoomFolder gives it: none removes nothing and keeps the
// record.
void settleImportRecord(IAppDataDirectory& directory, const std::string& roomUuid,
                        const std::string& record,
                        const std::optional<std::set<std::string>>& kept);

} // namespace tk::qel::core
