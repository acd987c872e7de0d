/*
 * Makes a folder or takes the one already there, then judges whatever stands at the path before
 * handing it out.
 */
#include "plugin/platform/storage/PrivateTempFolder.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace tk::qel {

std::optional<juce::File> privateFolder(const juce::File& parent, const juce::String& name) {
    if (name.isEmpty() || name == "." || name == ".." || name.containsChar('/'))
        return std::nullopt;
    const juce::File folder = parent.getChildFile(name);
    const juce::String& path = folder.getFullPathName();
    if (::mkdir(path.toRawUTF8(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat info {};
    // lstat describes a link itself, so a link to a folder fails S_ISDIR below; stat would follow
    // it and let it pass.
    if (::lstat(path.toRawUTF8(), &info) != 0)
        return std::nullopt;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return std::nullopt;
    return folder;
}

std::optional<juce::File> privateTempFolder(const juce::String& name) {
    return privateFolder(juce::File::getSpecialLocation(juce::File::tempDirectory), name);
}

} // namespace tk::qel
