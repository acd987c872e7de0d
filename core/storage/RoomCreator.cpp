/*
 * Creates a room by doing first what can fail (identifier, folder, file) and then changing the
 * open room in memory. One RoomState feeds both the written text and the open room, so the two
 * agree from the start.
 */
#include "core/storage/RoomCreator.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomState.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/presets/IRoomPresetCatalog.h"
#include "core/presets/RoomProperties.h"
#include "core/presets/RoomSizePreset.h"
#include "core/storage/IJsonConverter.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {
namespace {

std::optional<std::string> drawFreeIdentifier(IAppDataDirectory& directory) {
    // The folders are listed once, so all attempts are checked against the same snapshot.
    const std::vector<std::string> existing = directory.listSubdirectories();
    for (int attempt = 0; attempt < RoomCreator::kIdentifierAttempts; ++attempt) {
        std::string uuid = generateUuid();
        if (std::find(existing.begin(), existing.end(), uuid) == existing.end())
            return uuid;
    }
    return std::nullopt;
}

} // namespace

// The serializer passes on into the converter. The room is held by reference and must outlive this
// object.
RoomCreator::RoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                         std::unique_ptr<IJsonSerializer> serializer, Room& room,
                         const IModelFactory& factory)
    : directory_(std::move(directory))
    , presets_(factory.createRoomPresetCatalog())
    , converter_(factory.createJsonConverter(std::move(serializer)))
    , room_(room) {}

RoomCreator::~RoomCreator() = default;

bool RoomCreator::create(const std::string& name) {
    const auto uuid = drawFreeIdentifier(*directory_);
    if (!uuid)
        return false;

    // The new room as the open room will hold it: the preset's values, or
    // the open room's own where the catalogue has none.
    const auto preset = presets_->settingsFor(RoomSizePreset::Studio);
    // Built before the open room changes, because the fallback reads that room's present
    // properties.
    const RoomState state =
        newRoomState(name, preset ? roomPropertiesOf(*preset) : roomPropertiesOf(room_));

    if (!directory_->createSubdirectory(*uuid))
        return false;
    if (!directory_->writeFile(*uuid, "room.json", converter_->toJson(state))) {
        // Without this, a failed write would leave a folder with no usable room in it.
        directory_->deleteSubdirectory(*uuid);
        return false;
    }

    room_.setSettings(state);
    room_.clear();
    room_.getUuidValue().set(*uuid);
    // The room now holds what its new room.json holds.
    room_.markSaved(room_.getRevision());
    return true;
}

} // namespace tk::qel::core
