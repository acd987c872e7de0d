/*
 * Builds and recognises the names of a room's imported files, by spelling alone and without
 * touching the disk.
 */
#include "core/storage/ImportedFileNames.h"

#include <cstddef>

#include "core/storage/Uuid.h"

namespace tk::qel::core {

namespace {

constexpr std::size_t kHashDigits = 16;

// Whether `text` is `lower` with any of its letters in upper case.
bool equalsIgnoringCase(const std::string& text, const std::string& lower) {
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Folds ASCII letters only, whatever the locale; `lower` is compared as given, so it must
        // hold no capitals.
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

} // namespace

bool isImportableExtension(const std::string& extension) {
    return equalsIgnoringCase(extension, ".wav") || equalsIgnoringCase(extension, ".aif") ||
           equalsIgnoringCase(extension, ".aiff");
}

// The extension is not checked here: ".txt" would give a name that isStoredSampleName refuses.
std::string makeStoredSampleName(const std::string& extension) {
    return generateUuid() + extension;
}

bool isStoredSampleName(const std::string& name) {
    return name.size() > kCanonicalUuidLength &&
           isCanonicalUuid(name.substr(0, kCanonicalUuidLength)) &&
           isImportableExtension(name.substr(kCanonicalUuidLength));
}

bool isDryFileName(const std::string& name) {
    // Exactly 16 + 4 = 20 characters; testing the size first keeps compare from throwing on a
    // shorter name.
    if (name.size() != kHashDigits + 4 || name.compare(kHashDigits, 4, ".wav") != 0)
        return false;
    for (std::size_t i = 0; i < kHashDigits; ++i) {
        const char c = name[i];
        // Capital digits fail, unlike the case-blind sample extensions.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace tk::qel::core
