#pragma once

#include <optional>
#include <string>

#include "core/storage/IJsonSerializer.h"

namespace tk::qel {

// The room.json text service. serialize writes the fixed layout of
// writeJsonText (two-space indentation, CR LF, 15 decimals at most); parse
// reads with JUCE's JSON parser:
// - after leading white space the text must open with `{` or `[`; the empty
//   or all-white text gives the empty string; anything after the closing
//   bracket of the top-level value is not examined;
// - integers of more than 32 bits keep their low 32 bits (2^32 reads as 0);
// - numbers with a fraction or exponent are doubles;
// - null (and anything else without a kind of its own) reads as its text,
//   null as the empty string;
// - a key repeated in an object occurs once, at its first position, with its
//   last value.
// Stateless; any thread.
class JsonSerializerAdapter final : public core::IJsonSerializer {
public:
    std::string serialize(const core::JsonValue& value) const override;
    std::optional<core::JsonValue> parse(const std::string& text) const override;
};

} // namespace tk::qel
