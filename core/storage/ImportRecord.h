#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/KeptSampleNames.h"

namespace tk::qel::core {

class IAppDataDirectory;
class Room;

// An import puts its copy of a sound and its first dry file in place under
// their final names before any room.json names them: a process that ends
// before the room is written would leave them behind, under names no
// different from a kept sound's. So, before the renames, the import adds
// both names to this record in the room's folder. Likewise a save that lets
// samples go adds them before it writes the room.json that no longer names
// them, as a process that ends between that write and their removal would
// leave them for good. The record is settled once the room is written
// (RoomSaver) or opened again (RoomLoader): each recorded sample that the
// room's folder keeps (samplesNamedInRoomFolder) stays, with its dry file;
// every other recorded file is removed. Only names of the forms an import
// gives (core/storage/ImportedFileNames.h) are recorded or settled, so a file
// the user named is never one of them, whatever the record says. The record
// holds one line per entry: the sample's name, then '/' (which no plain file
// name holds) and its dry file's name when it has one.
inline constexpr const char* kImportRecordName = ".qel-imports-unsaved";

// The most entries the record takes: an import past them is refused (it
// would take that many imports while no save succeeds), and an opening that
// removes the files of all of them stays short. The bound in bytes
// is what that many of the longest line (an identifier, ".aiff", '/', a dry
// name, CR LF) take: a record longer than that was not written whole by QEL
// (damaged, or made by hand), so none of its names can be trusted to be an
// import's. It is removed unread, and nothing it names is: removing the
// record loses nothing of the user's, whereas keeping it would make every
// opening read it again for nothing.
inline constexpr std::size_t kMaxImportRecordEntries = 1024;
inline constexpr std::size_t kMaxImportRecordBytes = kMaxImportRecordEntries * 64;

// [message thread] Adds an import's final names to the record (one beyond
// the bound is replaced, as nothing in it counts); true once the record on
// disk holds them (the import must not rename its files otherwise). False
// for names an import does not give and when the record is full.
bool recordImportedFiles(IAppDataDirectory& directory, const std::string& roomUuid,
                         const std::string& sampleName, const std::string& dryName);

// [message thread] Adds samples a save is about to let go (those of an
// import's form; the others are skipped); true once the record on disk
// holds them, or when none is of that form.
bool recordReleasedSamples(IAppDataDirectory& directory, const std::string& roomUuid,
                           const std::vector<std::string>& sampleNames);

// [message thread] The record's text, at most one byte longer than
// kMaxImportRecordBytes; none when there is no record.
std::optional<std::string> readImportRecord(IAppDataDirectory& directory,
                                            const std::string& roomUuid);

// [message thread] The sample names that room `roomUuid`'s folder keeps:
// those its room.json names once read (escapes decoded, so the names
// compared are the names the room uses), and those named by the copies of
// room.json that QEL sets aside before replacing it (room.json.bak,
// room.json.bak2 ... up to kMaxRoomBackups: RoomBackupName.h). Those copies
// are the only ones QEL writes, tells the user of, and reads back; any other
// file (room.json.bak.orig, room.json.bak1001, a copy the user made) is no
// room of QEL's and keeps nothing. A text that does not read as a room keeps
// what its raw text mentions (KeptSampleNames.h).
KeptSampleNames samplesNamedInRoomFolder(IAppDataDirectory& directory, const Room& room,
                                         const std::string& roomUuid);

// [message thread] Settles the record of room `roomUuid`, whose text the
// caller read (readImportRecord): removes each recorded sample `kept` does
// not keep, with its dry file, and then the record; an entry whose files
// could not be removed stays in it for the next time. A record longer than
// kMaxImportRecordBytes is removed, and nothing it names.
void settleImportRecord(IAppDataDirectory& directory, const std::string& roomUuid,
                        const std::string& record, const KeptSampleNames& kept);

} // namespace tk::qel::core
