#pragma once

#include "core/storage/JsonValue.h"

#include <optional>
#include <string>

namespace tk::qel::core {

// The JSON text service: turns the core's JSON values into text and back.
// Implemented on the platform side; the core never handles JSON text itself.
class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;

    // The text of `value`: object members in their order, integers as
    // integers, doubles as decimals.
    virtual std::string serialize(const JsonValue& value) const = 0;
    // The value the text holds; no value when it does not parse. Booleans,
    // integers, doubles, arrays and objects keep their kinds; strings and
    // JSON null become strings (null the empty one).
    virtual std::optional<JsonValue> parse(const std::string& text) const = 0;
};

} // namespace tk::qel::core
