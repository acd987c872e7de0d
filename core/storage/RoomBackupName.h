#pragma once

#include <string>

namespace tk::qel::core {

// The copies of room.json set aside in its folder before a replacement that
// would lose something of it: "room.json.bak", then "room.json.bak2",
// "room.json.bak3" ..., each new copy under the first free name, so the
// highest number is the newest. Beyond kMaxRoomBackups copies something else
// is wrong, and no more are made or searched.
inline constexpr int kMaxRoomBackups = 1000;

inline std::string roomBackupName(int number) {
    return number == 1 ? std::string("room.json.bak") : "room.json.bak" + std::to_string(number);
}

} // namespace tk::qel::core
