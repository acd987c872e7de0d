#pragma once

#include <optional>
#include <string_view>

#include "core/storage/JsonValue.h"

namespace tk::qel {

// The reading half of the room.json text form, written by hand so that a
// damaged or hostile file can do no harm: strict JSON (RFC 8259) with these
// rules, every breach giving no value:
// - the text holds one object or array, with white space around it and
//   nothing else; the empty text holds nothing;
// - at most core::kMaxRoomJsonBytes bytes and core::kMaxRoomJsonDepth nested
//   arrays and objects, checked before anything deeper is read;
// - strings are exact UTF-8 (no overlong forms, no surrogates, nothing beyond
//   U+10FFFF, no raw control characters); escapes decode to UTF-8 and a
//   surrogate escape must be a complete pair;
// - a number without fraction or exponent that fits 32 bits is an integer,
//   any other number a double; a number beyond the double range does not
//   read;
// - null reads as the empty string;
// - a key repeated in an object is kept as often as it occurs, in order, so
//   that the room reader sees the repetition (and keeps the first value)
//   rather than a silent choice made here.
// Recursion is bounded by the depth limit; never throws for any input
// (memory exhaustion aside). Pure and thread-safe.
std::optional<core::JsonValue> readJsonText(std::string_view text);

} // namespace tk::qel
