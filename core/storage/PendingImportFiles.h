#pragma once

#include <string>

namespace tk::qel::core {

// An import writes its copy of a sound and its first dry file under names of
// their own kind, the final name behind kPendingImportPrefix, and renames them
// to their final names only when the gesture takes the sound. So a process
// that ends, or a close that cancels, in the middle of an import leaves only
// files of that kind, which the room's opening removes (while no import of
// this process writes them and neither room.json nor a copy QEL set aside of
// it names them: core/storage/ImportRecord.h says which copies count). The
// files it renamed before the room was written are found through the record
// there. No other file of ours begins so.
inline constexpr const char* kPendingImportPrefix = ".qel-import-";

// [any thread] The pending name of a file an import will take as `finalName`.
std::string pendingImportName(const std::string& finalName);
// [any thread] Whether a plain file name is of the pending kind.
bool isPendingImportName(const std::string& name);

// The files of a room that work of this process is writing off the message
// thread (an import's pending files, a committed trim's new dry file), by
// room and name: the room's opening and the saver's clean-up leave them
// alone, as they leave alone a temporary file whose writer still holds it.
// Process-wide, under a lock held only for each call. [any thread]
void noteFileInFlight(const std::string& roomUuid, const std::string& name);
void forgetFileInFlight(const std::string& roomUuid, const std::string& name);
bool isFileInFlight(const std::string& roomUuid, const std::string& name);

} // namespace tk::qel::core
