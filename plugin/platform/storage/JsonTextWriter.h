#pragma once

#include <string>

#include "core/storage/JsonValue.h"

namespace tk::qel {

// The text form of every room.json file, written by hand so that it does not
// depend on the JSON writer of the framework version at hand:
// - `{` and `[` open, each member or element on its own line, indented by two
//   spaces per level, a member as its quoted key, ": " and its value, a comma
//   after every entry but the last, the closing bracket on its own line at the
//   opening line's indentation; `[]` for an empty array, `{` CR LF `}` (the
//   brace indented) for an empty object;
// - CR LF line breaks and no line break after the last bracket;
// - strings as raw UTF-8 bytes with `\"`, `\\` and the control characters
//   (below 0x20) escaped, `/` not escaped;
// - integers in decimal, booleans as true and false, doubles as
//   formatJsonDouble writes them;
// - a key that occurs twice in an object is written once, at its first
//   position, with its last value.
// Pure and thread-safe; never fails.
std::string writeJsonText(const core::JsonValue& value);

// A double in the room.json number form: NaN and infinities `null`; zero
// `0.0` and negative zero `-0.0`; a magnitude of 1e6 or more, or 1e-5 or
// less, in scientific form (15 digits after the point with trailing zeros
// cut back to one, the exponent without `+` or leading zeros:
// 1234567 -> `1.234567e6`); a whole number in between with one decimal
// (`12.0`); anything else with 15 decimals, trailing zeros trimmed
// (0.2f -> `0.200000002980232`). Independent of the C locale.
std::string formatJsonDouble(double value);

} // namespace tk::qel
