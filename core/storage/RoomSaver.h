#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/storage/IRoomSaver.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class Room;

// Writes the open room's room.json into its folder. Writes nothing when no
// room is open or while another instance holds the open room (`roomInUse`,
// the editor state's flag): a room this instance does not hold is never
// written.
//
// Nothing a user made is lost by a write:
// - before the first write into a room, the room.json on disk is read: one
//   that does not read as a room is never overwritten (the save fails, and
//   fails again on every later try until it reads); one that reads only with
//   repairs is first copied aside, byte for byte, to the first free name of
//   "room.json.bak", "room.json.bak2", "room.json.bak3", ..., and the save
//   fails when that copy cannot be made; a copy is never overwritten;
// - a room whose folder vanished while it was open gets its folder again, so
//   the room in memory reaches the disk;
// - text longer than the reader takes is not written.
// Message thread.
class RoomSaver final : public IRoomSaver {
public:
    RoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
              const IValue<bool>& roomInUse);
    ~RoomSaver() override;

    bool save() override;

private:
    // True when the room.json on disk may be replaced now (copied aside
    // first when that is needed).
    bool mayReplaceFileOf(const std::string& uuid);
    bool copyAside(const std::string& uuid);

    std::unique_ptr<IAppDataDirectory> directory_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    // The room whose file on disk this saver has checked (and copied aside
    // where needed) or written; it writes that room freely from then on.
    std::optional<std::string> checkedUuid_;
};

} // namespace tk::qel::core
