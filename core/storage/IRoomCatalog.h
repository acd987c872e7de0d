#pragma once

#include <vector>

#include "core/storage/RoomEntry.h"

namespace tk::qel::core {

// The rooms on disk. [message thread]
class IRoomCatalog {
public:
    virtual ~IRoomCatalog() = default;
    // Every room folder whose room.json parses and holds a text "name",
    // sorted by name byte for byte (entries of equal names in no defined
    // order). Read afresh on every call.
    virtual std::vector<RoomEntry> list() const = 0;
};

} // namespace tk::qel::core
