/*
 * Stores a file tree flat, as a map of files and a set of folders keyed by full path, and works
 * out parents and children from the path text. The write and copy methods create the missing
 * parent folders first, while the tree operations pick their entries by path prefix. Both
 * containers are sorted, which is what puts the listed names in order.
 */
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {
namespace {

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "/a/b" gives "/a", while "/a" and a path without a slash give empty text. That empty text
    // ends the loop in makeFolders(), so the root itself is not recorded as a folder.
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// The name of `path` when it lies directly in `folder`, else nothing.
std::optional<std::string> childName(const std::string& folder, const std::string& path) {
    const std::string prefix = folder + "/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string rest = path.substr(prefix.size());
    // "/a/b/c" lies below "/a" but not directly in it, so only its parent "/a/b" lists it.
    if (rest.find('/') != std::string::npos)
        return std::nullopt;
    return rest;
}

bool isUnder(const std::string& folder, const std::string& path) {
    // The added slash keeps "/ab" from counting as under "/a". The folder does not count as under
    // itself either, so callers deal with it separately.
    const std::string prefix = folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent + "/" + name;
}

bool FakeFileSystem::isFolder(const std::string& path) const {
    return folders.count(path) != 0;
}

bool FakeFileSystem::isFile(const std::string& path) const {
    return files.count(path) != 0;
}

void FakeFileSystem::makeFolders(const std::string& path) {
    for (std::string folder = path; !folder.empty(); folder = parentOf(folder))
        folders.insert(folder);
}

void FakeFileSystem::writeText(const std::string& path, const std::string& text) {
    makeFolders(parentOf(path));
    // The whole entry is replaced, so a clip stored under this path before is gone.
    files[path] = FakeFile{text, std::nullopt, 0};
}

void FakeFileSystem::writeAudio(const std::string& path, const core::AudioClip& clip,
                                int bitDepth) {
    makeFolders(parentOf(path));
    files[path] = FakeFile{std::string(), clip, bitDepth};
}

const FakeFile* FakeFileSystem::file(const std::string& path) const {
    const auto it = files.find(path);
    // Points into the map: a later write to the path changes what the caller sees, and removing
    // the file leaves the pointer dangling.
    return it == files.end() ? nullptr : &it->second;
}

bool FakeFileSystem::removeFile(const std::string& path) {
    return files.erase(path) != 0;
}

bool FakeFileSystem::removeTree(const std::string& path) {
    if (!isFolder(path))
        return false;
    folders.erase(path);
    std::erase_if(folders, [&](const std::string& folder) { return isUnder(path, folder); });
    std::erase_if(files, [&](const auto& entry) { return isUnder(path, entry.first); });
    return true;
}

bool FakeFileSystem::copyFile(const std::string& from, const std::string& to) {
    const FakeFile* source = file(from);
    if (source == nullptr)
        return false;
    const FakeFile copy = *source;
    makeFolders(parentOf(to));
    files[to] = copy;
    return true;
}

bool FakeFileSystem::copyTree(const std::string& from, const std::string& to) {
    if (!isFolder(from) || exists(to))
        return false;
    // Copies taken before anything is added. Walking the live set while copying "/a" to "/a/b"
    // would meet the new "/a/b", add "/a/b/b", meet that too, and not end.
    const std::set<std::string> sourceFolders = folders;
    const std::map<std::string, FakeFile> sourceFiles = files;
    makeFolders(to);
    for (const std::string& folder : sourceFolders) {
        // The part cut off is as long as the source path, so the rest keeps its slash: copying
        // "/a" to "/z" turns "/a/b/c" into "/z/b/c".
        if (isUnder(from, folder))
            folders.insert(to + folder.substr(from.size()));
    }
    for (const auto& [path, content] : sourceFiles) {
        if (isUnder(from, path))
            files[to + path.substr(from.size())] = content;
    }
    return true;
}

std::vector<std::string> FakeFileSystem::folderNames(const std::string& path) const {
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        if (const auto name = childName(path, folder))
            names.push_back(*name);
    }
    return names;
}

std::vector<std::string> FakeFileSystem::fileNames(const std::string& path) const {
    std::vector<std::string> names;
    for (const auto& entry : files) {
        if (const auto name = childName(path, entry.first))
            names.push_back(*name);
    }
    return names;
}

} // namespace tk::qel::test
