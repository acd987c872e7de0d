/*
 * Builds the room list afresh from disk at each call, passing over a folder at the first test it
 * fails, and sorts what is left by name.
 */
#include "core/storage/RoomCatalog.h"

#include <algorithm>
#include <utility>

#include "core/platform/IAppDataDirectory.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/StoredRoomName.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {

RoomCatalog::RoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                         std::unique_ptr<IJsonSerializer> serializer)
    : directory_(std::move(directory))
    , serializer_(std::move(serializer)) {}

RoomCatalog::~RoomCatalog() = default;

std::vector<RoomEntry> RoomCatalog::list() const {
    std::vector<RoomEntry> entries;
    for (std::string& folder : directory_->listSubdirectories()) {
        if (!isCanonicalUuid(folder))
            continue;
        const auto text = directory_->readFile(folder, "room.json");
        if (!text)
            continue;
        // The folder name is moved out only here, after its last use for reading.
        if (auto name = storedRoomName(*serializer_, *text))
            entries.push_back({std::move(folder), std::move(*name)});
    }
    // Names compare by character code, so "Zoo" comes before "attic". Rooms of equal name come in
    // no fixed order.
    std::sort(entries.begin(), entries.end(),
              [](const RoomEntry& a, const RoomEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace tk::qel::core
