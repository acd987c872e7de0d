#pragma once

#include <string>

namespace tk::qel::core {

// One room the catalogue lists: its identifier (the name of its folder) and
// the "name" member of its room.json.
struct RoomEntry {
    std::string uuid;
    std::string name;

    bool operator==(const RoomEntry&) const = default;
};

} // namespace tk::qel::core
