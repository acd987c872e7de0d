/*
 * Stores each room as a folder under one data folder, with text files directly inside and audio in
 * three fixed subfolders. The public methods choose the subfolder and leave the work to the
 * helpers above them, which build a path only once the uuid and file name have passed the
 * plain-name check. No state is kept, and the root is asked for again on each call. Failure comes
 * back as false, nullopt or an empty result, so a refused name looks the same as a missing root.
 */
#include "plugin/platform/AppDataDirectoryAdapter.h"

#include <cstdlib>

#include <juce_core/juce_core.h>

#include "core/storage/PlainFileName.h"
#include "plugin/platform/DataFolder.h"
#include "plugin/platform/FileReplacement.h"

namespace tk::qel {
namespace {

constexpr const char* kSamplesFolder = "samples";
constexpr const char* kDryFolder = "dry";
constexpr const char* kBinauralizedFolder = "binauralized";

// Decodes by byte count as UTF-8; JUCE's plain constructor from a char pointer expects ASCII.
juce::String fromUtf8(const std::string& text) {
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// `folder` / `name` for a name already checked to be one plain component.
// Built as text rather than with getChildFile, which would read a name
// beginning with '~' as a home folder.
juce::File child(const juce::File& folder, const std::string& name) {
    return juce::File(folder.getFullPathName() + juce::File::getSeparatorString() + fromUtf8(name));
}

std::optional<juce::File> rootFolder() {
    return dataFolder();
}

// Every room path starts here. A uuid that is not one plain component gives nullopt before the
// root is looked up.
std::optional<juce::File> roomFolder(const std::string& uuid) {
    if (!core::isPlainFileName(uuid))
        return std::nullopt;
    const auto root = rootFolder();
    if (!root)
        return std::nullopt;
    return child(*root, uuid);
}

// root / uuid / fileName, or root / uuid / folder / fileName.
std::optional<juce::File> roomFile(const std::string& uuid, const char* folder,
                                   const std::string& fileName) {
    if (!core::isPlainFileName(fileName))
        return std::nullopt;
    auto room = roomFolder(uuid);
    if (!room)
        return std::nullopt;
    // The subfolder comes from the constants above, so getChildFile cannot misread it. A null
    // folder puts the file directly in the room.
    if (folder != nullptr)
        room = room->getChildFile(folder);
    return child(*room, fileName);
}

// Looks one level deep and gives names without paths, unsorted. A folder that does not exist gives
// an empty list.
std::vector<std::string> childNames(const juce::File& folder, int whatToLookFor) {
    std::vector<std::string> names;
    if (!folder.isDirectory())
        return names;
    for (const auto& entry :
         folder.findChildFiles(whatToLookFor, false, "*", juce::File::FollowSymlinks::no))
        names.push_back(entry.getFileName().toStdString());
    return names;
}

// Every LF not already preceded by CR becomes CR LF; a lone CR stays.
std::string withCrLfLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Compares with the input, not the result: LF alone becomes CR LF, while CR LF stays as it
        // is, so converting twice changes nothing more.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

// Creates the parent folder as a side effect, so a caller can write to the path. A failure to
// create it is ignored and the path still returned; the file itself need not exist.
std::string pathInFolder(const std::string& uuid, const char* folder, const std::string& fileName) {
    const auto file = roomFile(uuid, folder, fileName);
    if (!file)
        return {};
    (void)file->getParentDirectory().createDirectory();
    return file->getFullPathName().toStdString();
}

bool copyIntoFolder(const std::string& uuid, const char* folder, const std::string& sourcePath,
                    const std::string& fileName) {
    const auto target = roomFile(uuid, folder, fileName);
    const auto source = fileAtAbsolutePath(sourcePath);
    if (!target || !source)
        return false;
    if (target->getParentDirectory().createDirectory().failed())
        return false;
    // A file copied onto itself is settled before any replacing starts: true when it is there,
    // with nothing written.
    if (*source == *target)
        return source->existsAsFile();
    if (!source->existsAsFile())
        return false;
    return replaceFileThroughTemporary(*target, [&source](const juce::File& temporary) {
        return copyWholeFile(*source, temporary);
    });
}

bool deleteInFolder(const std::string& uuid, const char* folder, const std::string& fileName) {
    const auto file = roomFile(uuid, folder, fileName);
    // JUCE's deleteFile also gives true for a file that is not there, so deleting the same name
    // twice succeeds both times.
    return file && file->deleteFile();
}

} // namespace

bool AppDataDirectoryAdapter::isPresent() {
    const auto root = rootFolder();
    return root && root->isDirectory();
}

bool AppDataDirectoryAdapter::createSubdirectory(const std::string& uuid) {
    const auto folder = roomFolder(uuid);
    if (!folder)
        return false;
    (void)folder->createDirectory();
    // Judged by what is on disk afterwards, so a folder that already existed counts as success.
    return folder->isDirectory();
}

// True only when nothing is left at the path. The extra link test matters because exists() is
// false for a link whose target is gone.
bool AppDataDirectoryAdapter::deleteSubdirectory(const std::string& uuid) {
    const auto folder = roomFolder(uuid);
    if (!folder)
        return false;
    // Symbolic links are removed as links; their targets are never entered.
    return folder->deleteRecursively(false) && !folder->exists() && !folder->isSymbolicLink();
}

bool AppDataDirectoryAdapter::copySubdirectory(const std::string& sourceUuid,
                                               const std::string& targetUuid) {
    const auto source = roomFolder(sourceUuid);
    const auto target = roomFolder(targetUuid);
    if (!source || !target || !source->isDirectory())
        return false;
    // Refuses an occupied target, so two rooms are never merged. This also stops a copy of a room
    // onto itself, since its folder exists.
    if (target->exists() || target->isSymbolicLink())
        return false;
    return source->copyDirectoryTo(*target);
}

std::vector<std::string> AppDataDirectoryAdapter::listSubdirectories() {
    const auto root = rootFolder();
    return root ? childNames(*root, juce::File::findDirectories) : std::vector<std::string>();
}

bool AppDataDirectoryAdapter::writeFile(const std::string& uuid, const std::string& fileName,
                                        const std::string& text) {
    const auto target = roomFile(uuid, nullptr, fileName);
    if (!target)
        return false;
    // The stored text has the converted line breaks, so readFile gives back CR LF where the caller
    // passed LF.
    const auto content = withCrLfLineBreaks(text);
    return replaceFileThroughTemporary(*target, [&content](const juce::File& temporary) {
        return writeWholeFile(temporary, content.data(), content.size());
    });
}

// An empty file gives an empty string; nullopt is kept for a refused name, a missing file or a
// failed read.
std::optional<std::string> AppDataDirectoryAdapter::readFile(const std::string& uuid,
                                                             const std::string& fileName) {
    const auto source = roomFile(uuid, nullptr, fileName);
    if (!source || !source->existsAsFile())
        return std::nullopt;
    juce::FileInputStream in(*source);
    if (!in.openedOk())
        return std::nullopt;
    const auto text = in.readEntireStreamAsString();
    // Checked after reading, since an error midway shows only then and a cut-off text would
    // otherwise pass as whole.
    if (in.getStatus().failed())
        return std::nullopt;
    return text.toStdString();
}

bool AppDataDirectoryAdapter::copySampleFile(const std::string& uuid, const std::string& sourcePath,
                                             const std::string& fileName) {
    return copyIntoFolder(uuid, kSamplesFolder, sourcePath, fileName);
}

bool AppDataDirectoryAdapter::deleteSampleFile(const std::string& uuid,
                                               const std::string& fileName) {
    return deleteInFolder(uuid, kSamplesFolder, fileName);
}

std::string AppDataDirectoryAdapter::getSampleFilePath(const std::string& uuid,
                                                       const std::string& fileName) {
    return pathInFolder(uuid, kSamplesFolder, fileName);
}

std::string AppDataDirectoryAdapter::getDryFilePath(const std::string& uuid,
                                                    const std::string& fileName) {
    return pathInFolder(uuid, kDryFolder, fileName);
}

bool AppDataDirectoryAdapter::copyDryFile(const std::string& uuid, const std::string& sourcePath,
                                          const std::string& fileName) {
    return copyIntoFolder(uuid, kDryFolder, sourcePath, fileName);
}

bool AppDataDirectoryAdapter::deleteDryFile(const std::string& uuid, const std::string& fileName) {
    return deleteInFolder(uuid, kDryFolder, fileName);
}

std::string AppDataDirectoryAdapter::getBinauralizedFilePath(const std::string& uuid,
                                                             const std::string& fileName) {
    return pathInFolder(uuid, kBinauralizedFolder, fileName);
}

bool AppDataDirectoryAdapter::deleteBinauralizedFile(const std::string& uuid,
                                                     const std::string& fileName) {
    return deleteInFolder(uuid, kBinauralizedFolder, fileName);
}

// Unlike getBinauralizedFilePath, this creates no folder; a room without one gives an empty list.
std::vector<std::string> AppDataDirectoryAdapter::listBinauralizedFiles(const std::string& uuid) {
    const auto folder = roomFolder(uuid);
    return folder ? childNames(folder->getChildFile(kBinauralizedFolder), juce::File::findFiles)
                  : std::vector<std::string>();
}

} // namespace tk::qel
