#pragma once

#include <optional>
#include <string>

#include "core/storage/IJsonSerializer.h"

namespace tk::qel {

// The room.json text service. serialize writes the fixed layout of
// writeJsonText (two-space indentation, CR LF, 15 decimals at most); parse
// reads with the strict readJsonText (one object or array and nothing else,
// bounded size and depth, exact UTF-8, integers beyond 32 bits as doubles,
// numbers beyond the double range refused, null as the empty string, a
// repeated key once at its first position with its last value).
// Stateless; any thread.
class JsonSerializerAdapter final : public core::IJsonSerializer {
public:
    std::string serialize(const core::JsonValue& value) const override;
    std::optional<core::JsonValue> parse(const std::string& text) const override;
};

} // namespace tk::qel
