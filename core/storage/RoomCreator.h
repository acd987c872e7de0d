#pragma once

#include <memory>
#include <string>

#include "core/storage/IRoomCreator.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IModelFactory;
class IJsonConverter;
class IJsonSerializer;
class IRoomPresetCatalog;
class Room;

// Makes a new room folder under a fresh identifier (drawn again while a
// folder of that name exists), writes an empty room into it (newRoomState:
// the given name, the Studio preset's size and acoustics, every other room
// setting at its initial value, no samples, no gestures) and only then turns
// the open room into that room: listeners see each room setting in
// declaration order, the emptied gesture list, and last the new identifier,
// which opens it.
//
// The room.json is written before the open room changes, so a failure (the
// folder cannot be made, or the file cannot be written, in which case the new
// folder is removed again) leaves the open room and the folders as they
// were. [message thread]
class RoomCreator final : public IRoomCreator {
public:
    // The serializer turns the new room into its room.json text, as the room
    // itself would.
    RoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                std::unique_ptr<IJsonSerializer> serializer, Room& room,
                const IModelFactory& factory);
    ~RoomCreator() override;

    bool create(const std::string& name) override;

    // Identifiers drawn before giving up when every one names an existing
    // folder (with 122 random bits this only happens with a broken random
    // source).
    static constexpr int kIdentifierAttempts = 8;

private:
    std::unique_ptr<IAppDataDirectory> directory_;
    std::unique_ptr<IRoomPresetCatalog> presets_;
    std::unique_ptr<IJsonConverter> converter_;
    Room& room_;
};

} // namespace tk::qel::core
