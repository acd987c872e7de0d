#include "core/storage/KeptSampleNames.h"

#include <cstddef>
#include <utility>

#include "core/storage/HexDigit.h"
#include "core/storage/Uuid.h"

namespace tk::qel::core {

namespace {

// The text with "\uXXXX" escapes of ASCII characters and the escaped '/' and
// '\' decoded, so that a name spelled through escapes reads as the name;
// everything else as it stands.
std::string decodeAsciiEscapes(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '/' || next == '\\') {
                decoded += next;
                ++i;
                continue;
            }
            if (next == 'u' && i + 5 < text.size()) {
                int code = 0;
                for (std::size_t k = i + 2; k < i + 6 && code >= 0; ++k) {
                    const int digit = hexDigitValue(text[k]);
                    code = digit < 0 ? -1 : code * 16 + digit;
                }
                if (code > 0 && code < 0x80) {
                    decoded += static_cast<char>(code);
                    i += 5;
                    continue;
                }
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// The first room identifier inside `name`; empty when there is none.
std::string identifierIn(const std::string& name) {
    for (std::size_t start = 0; start + kCanonicalUuidLength <= name.size(); ++start)
        if (isCanonicalUuid(name.substr(start, kCanonicalUuidLength)))
            return name.substr(start, kCanonicalUuidLength);
    return {};
}

} // namespace

void KeptSampleNames::addNames(const std::vector<std::string>& names) {
    names_.insert(names.begin(), names.end());
}

void KeptSampleNames::addUnreadText(const std::string& text) {
    std::string decoded = decodeAsciiEscapes(text);
    // Every identifier, in one pass: only where a hyphen follows the first
    // eight digits can one begin.
    for (std::size_t start = 0; start + kCanonicalUuidLength <= decoded.size(); ++start)
        if (decoded[start + 8] == '-' &&
            isCanonicalUuid(decoded.substr(start, kCanonicalUuidLength)))
            identifiers_.insert(decoded.substr(start, kCanonicalUuidLength));
    unreadTexts_.push_back(std::move(decoded));
}

bool KeptSampleNames::keeps(const std::string& name) const {
    if (names_.count(name) != 0)
        return true;
    if (unreadTexts_.empty())
        return false;
    const std::string identifier = identifierIn(name);
    if (!identifier.empty())
        return identifiers_.count(identifier) != 0;
    for (const std::string& text : unreadTexts_)
        if (text.find(name) != std::string::npos)
            return true;
    return false;
}

} // namespace tk::qel::core
