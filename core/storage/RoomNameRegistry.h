#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/storage/IRoomNameRegistry.h"

namespace tk::qel::core {

class IRoomCatalog;

// Room names against the catalogue, read afresh for every question. Names
// compare byte for byte. makeFreeName strips one trailing " (digits)" from a
// taken base before numbering, so a taken "Studio (2)" gives "Studio (3)"
// rather than "Studio (2) (2)". [message thread]
class RoomNameRegistry final : public IRoomNameRegistry {
public:
    explicit RoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog);
    ~RoomNameRegistry() override;

    bool isTaken(const std::string& name,
                 const std::optional<std::string>& exceptUuid) const override;
    std::string makeFreeName(const std::string& base) const override;

private:
    std::unique_ptr<IRoomCatalog> catalog_;
};

} // namespace tk::qel::core
