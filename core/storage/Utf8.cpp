#include "core/storage/Utf8.h"

namespace tk::qel::core {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// The byte length a lead byte announces; 1 for anything that is not the lead
// byte of a multi-byte character.
std::size_t announcedLength(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xE0u) == 0xC0u)
        return 2;
    if ((byte & 0xF0u) == 0xE0u)
        return 3;
    if ((byte & 0xF8u) == 0xF0u)
        return 4;
    return 1;
}

} // namespace

std::string cutToUtf8ByteLength(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t cut = maxBytes;
    if (isContinuationByte(text[cut])) {
        // Find the lead byte of the character the cut falls into: at most
        // three continuation bytes follow one.
        std::size_t start = cut;
        while (start > 0 && cut - start < 4 && isContinuationByte(text[start]))
            --start;
        if (!isContinuationByte(text[start]) && start + announcedLength(text[start]) > cut)
            cut = start;
    }
    return text.substr(0, cut);
}

std::size_t utf8CharacterLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80u)
        return 1;
    // The lead byte fixes the length and the allowed range of the second
    // byte, which rules out overlong forms, surrogates and code points beyond
    // U+10FFFF (the table of well-formed sequences in the Unicode standard).
    std::size_t length = 0;
    unsigned char low = 0x80u;
    unsigned char high = 0xBFu;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        if (lead == 0xE0u)
            low = 0xA0u;
        else if (lead == 0xEDu)
            high = 0x9Fu;
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        if (lead == 0xF0u)
            low = 0x90u;
        else if (lead == 0xF4u)
            high = 0x8Fu;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuationByte(text[i]))
            return 0;
    return length;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8CharacterLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace tk::qel::core
