#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::qel::core {

// The longest prefix of `text` that has at most `maxBytes` bytes and does
// not end inside a UTF-8 multi-byte character: a cut that would split a
// character moves back to that character's first byte, so valid UTF-8 stays
// valid. Bytes that are not UTF-8 are counted as single characters.
std::string cutToUtf8ByteLength(const std::string& text, std::size_t maxBytes);

// The length in bytes of the well-formed UTF-8 character at the start of
// `text` (1 to 4), or 0 when it does not start with one: a lone continuation
// byte, a truncated sequence, an overlong form, a surrogate (U+D800 to
// U+DFFF) or a code point beyond U+10FFFF. The empty text gives 0.
std::size_t utf8CharacterLength(std::string_view text);

// True when the whole text is well-formed UTF-8 (the empty text included).
bool isValidUtf8(std::string_view text);

} // namespace tk::qel::core
