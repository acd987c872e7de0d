#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/model/sound/AudioClip.h"

namespace tk::qel::test {

// One file of the in-memory file system: text, or an audio clip with the bit
// depth its file reports (0 for none).
struct FakeFile {
    std::string text;
    std::optional<core::AudioClip> audio;
    int bitDepth = 0;
};

// An in-memory file system shared by the platform-service fakes (app-data
// directory, decoder, encoder, converter, trimmer, sample content), so that
// what one writes another reads. Paths are absolute, '/'-separated, without
// a trailing '/'. Tests seed it and inspect it directly.
class FakeFileSystem {
public:
    bool isFolder(const std::string& path) const;
    bool isFile(const std::string& path) const;
    bool exists(const std::string& path) const { return isFolder(path) || isFile(path); }

    // Creates the folder and any missing parent.
    void makeFolders(const std::string& path);
    // Replace the file, creating its parent folders.
    void writeText(const std::string& path, const std::string& text);
    void writeAudio(const std::string& path, const core::AudioClip& clip, int bitDepth = 32);
    // The file, or null.
    const FakeFile* file(const std::string& path) const;

    // True when a file was removed.
    bool removeFile(const std::string& path);
    // Removes a folder with everything in it; true when it existed.
    bool removeTree(const std::string& path);
    // False when the source is not a file; replaces the target, creating its
    // parent folders.
    bool copyFile(const std::string& from, const std::string& to);
    // False when the source is not a folder or the target exists.
    bool copyTree(const std::string& from, const std::string& to);

    // Names of the sub-folders and of the files directly in a folder, sorted.
    std::vector<std::string> folderNames(const std::string& path) const;
    std::vector<std::string> fileNames(const std::string& path) const;

    std::map<std::string, FakeFile> files;
    std::set<std::string> folders;
    // What the app-data fakes know each file to hold (their shared record of
    // room file content), by path.
    std::map<std::string, std::string> recordedContent;
};

// parent + "/" + name.
std::string joinPath(const std::string& parent, const std::string& name);

} // namespace tk::qel::test
