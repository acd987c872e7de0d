#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/storage/IRoomSaver.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IModelFactory;
class IFileNameGenerator;
class Room;

// Writes the open room's room.json into its folder: the one path by which an
// open room reaches its room.json. Writes nothing when no room is open or
// while another instance holds the open room (`roomInUse`, the editor state's
// flag): a room this instance does not hold is never written.
//
// Nothing a user made is lost by a write:
// - before the first write into a room, the room.json on disk is read: one
//   that does not read as a room is never overwritten (the save fails, and
//   fails again on every later try until it reads); one that reads only with
//   repairs is first copied aside, byte for byte, to the first free name of
//   "room.json.bak", "room.json.bak2", "room.json.bak3", ..., and the save
//   fails when that copy cannot be made; a copy is never overwritten;
// - before every write, the room.json on disk is compared with what this
//   process last read from it (the room opened) or wrote into it, through
//   any saver (the directory's record): one changed outside QEL since then
//   (edited or damaged by hand, written by another program) is copied aside
//   by the same rule before it is replaced, once, and the save fails when
//   that copy cannot be made. The content is compared, not the file's date
//   or identity, which tools that copy or restore files keep or change
//   without regard to what the file holds;
// - a room whose folder vanished while it was open gets its folder again, so
//   the room in memory reaches the disk;
// - text longer than the reader takes is not written;
// - files of "samples" and "dry" that the room no longer names (a deleted
//   gesture's, a replaced sound's, a retrimmed or moved dry file) are deleted
//   only after a write succeeded, so the folder on disk is at every moment a
//   room whose every named file exists; a sample goes only when the room
//   named it while this saver watched, so a file the user put into
//   "samples" is never touched; the samples a write lets go are added to
//   the record of unsaved imports (core/storage/ImportRecord.h) before it,
//   so a process that ends between the write and their removal leaves them
//   to the room's next opening;
// - after a write, that record is settled: what the room.json written (or a
//   copy set aside) names stays, any other recorded file goes.
//
// With a fault value, each save that was due sets it: the empty text after a
// write, otherwise what failed (the cause the system gave) and what is kept,
// for the editor to show. With a kept-aside value, every copy of a room.json
// changed outside QEL sets it to a text that says so (each copy is told
// once, also when the text repeats). [message thread]
class RoomSaver final : public IRoomSaver {
public:
    RoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
              const IValue<bool>& roomInUse, const IModelFactory& factory,
              IValue<std::string>* saveFault = nullptr, IValue<std::string>* keptAside = nullptr);
    ~RoomSaver() override;

    bool save() override;

private:
    // Why a due save failed; none when it wrote.
    std::optional<std::string> write(const std::string& uuid);
    // None when the room.json on disk, `existing`, may be replaced now
    // (copied aside first when it reads only with repairs, which sets
    // `copy`); else why not.
    std::optional<std::string> refusalToReplace(const std::string& uuid,
                                                const std::optional<std::string>& existing,
                                                std::optional<std::string>& copy);
    // The name room.json was copied to; none when the copy failed.
    std::optional<std::string> copyAside(const std::string& uuid);
    void tellKeptAside(const std::string& copy);
    // The files of "samples" this room named while this saver watched and
    // names no more: those the next write lets go.
    std::vector<std::string> releasedSamples(const std::string& uuid) const;
    void deleteUnnamedFiles(const std::string& uuid, const std::vector<std::string>& released);
    // The sample files the room names now.
    std::set<std::string> namedSamples() const;

    std::unique_ptr<IAppDataDirectory> directory_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    IValue<std::string>* saveFault_;
    IValue<std::string>* keptAside_;
    // The room whose file on disk this saver has checked (and copied aside
    // where needed) or written; it writes that room freely from then on.
    std::optional<std::string> checkedUuid_;
    // The room whose sample names this saver has seen, and those names: a
    // sample file is deleted only once the room named it and then let go.
    std::optional<std::string> seenUuid_;
    std::set<std::string> seenSamples_;
};

} // namespace tk::qel::core
