/*
 * Tests the path's text first, absolute and with a known extension, and asks the guarded reader
 * only when both checks pass.
 */
#include "plugin/ui/gesturelist/AcceptedSoundfile.h"

#include <filesystem>

#include "plugin/platform/SoundFileReading.h"

namespace tk::qel {

bool isAcceptedSoundfile(const std::string& path) {
    if (path.empty() || path.front() != '/')
        return false;
    std::string extension = std::filesystem::path(path).extension().string();
    // Folds ASCII letters only, so the result does not depend on the locale.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (extension != ".wav" && extension != ".aiff" && extension != ".aif")
        return false;
    return probeSoundFile(path).has_value();
}

} // namespace tk::qel
