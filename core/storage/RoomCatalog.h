#pragma once

#include <memory>
#include <vector>

#include "core/storage/IRoomCatalog.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IJsonSerializer;

// Lists the room folders under the application-data root. A folder counts as
// a room when its name is a room identifier (a canonical version-4 UUID:
// nothing else may become a room identifier) and its room.json parses and
// holds a text "name"; nothing else of the file is read, so a room whose
// gestures are damaged is still listed. [message thread] stateless between
// calls.
class RoomCatalog final : public IRoomCatalog {
public:
    RoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                std::unique_ptr<IJsonSerializer> serializer);
    ~RoomCatalog() override;

    std::vector<RoomEntry> list() const override;

private:
    std::unique_ptr<IAppDataDirectory> directory_;
    std::unique_ptr<IJsonSerializer> serializer_;
};

} // namespace tk::qel::core
