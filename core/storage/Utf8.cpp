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

} // namespace tk::qel::core
