#include "core/storage/RoomSaver.h"

#include <utility>

#include "core/model/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/storage/RoomFileLimits.h"

namespace tk::qel::core {

namespace {

constexpr const char* kRoomFileName = "room.json";
constexpr const char* kBackupName = "room.json.bak";
// Beyond this many copies of one room something else is wrong; the save
// fails rather than search on.
constexpr int kMaxBackups = 1000;

} // namespace

RoomSaver::RoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
                     const IValue<bool>& roomInUse)
    : directory_(std::move(directory))
    , room_(room)
    , roomInUse_(roomInUse) {}

RoomSaver::~RoomSaver() = default;

bool RoomSaver::save() {
    const auto uuid = room_.getUuidValue().get();
    if (!uuid || roomInUse_.get())
        return false;
    const std::string text = room_.toJson();
    if (text.size() > kMaxRoomJsonBytes)
        return false;
    if (checkedUuid_ != uuid) {
        if (!mayReplaceFileOf(*uuid))
            return false;
        checkedUuid_ = uuid;
    }
    // A folder that vanished while the room was open is made again.
    return directory_->createSubdirectory(*uuid) &&
           directory_->writeFile(*uuid, kRoomFileName, text);
}

bool RoomSaver::mayReplaceFileOf(const std::string& uuid) {
    const auto existing = directory_->readFile(uuid, kRoomFileName);
    if (!existing)
        return true;
    switch (room_.checkJson(*existing)) {
    case RoomJsonCondition::Intact:
        return true;
    case RoomJsonCondition::Repaired:
        return copyAside(uuid);
    case RoomJsonCondition::Unreadable:
        break;
    }
    return false;
}

bool RoomSaver::copyAside(const std::string& uuid) {
    for (int number = 1; number <= kMaxBackups; ++number) {
        const std::string name =
            number == 1 ? std::string(kBackupName) : kBackupName + std::to_string(number);
        if (directory_->readFile(uuid, name))
            continue;
        return directory_->copyFileAside(uuid, kRoomFileName, name);
    }
    return false;
}

} // namespace tk::qel::core
