#pragma once

#include <cstddef>
#include <string>

namespace tk::qel::core {

// The longest prefix of `text` that has at most `maxBytes` bytes and does
// not end inside a UTF-8 multi-byte character: a cut that would split a
// character moves back to that character's first byte, so valid UTF-8 stays
// valid. Bytes that are not UTF-8 are counted as single characters.
std::string cutToUtf8ByteLength(const std::string& text, std::size_t maxBytes);

} // namespace tk::qel::core
