#include "plugin/platform/storage/AppDataDirectoryAdapter.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

#include "core/storage/PlainFileName.h"
#include "core/storage/RoomFileLimits.h"
#include "core/storage/Utf8.h"
#include "plugin/platform/storage/DataFolder.h"
#include "plugin/platform/storage/FileDescriptors.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "plugin/platform/storage/RegularFileStream.h"
#include "plugin/platform/storage/SystemWriteFault.h"

namespace tk::qel {
namespace {

constexpr const char* kSamplesFolder = "samples";
constexpr const char* kDryFolder = "dry";
constexpr const char* kBinauralizedFolder = "binauralized";
// Passes of a room folder's removal (see deleteSubdirectory).
constexpr int kDeletePasses = 3;

juce::String fromUtf8(const std::string& text) {
    return juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

// A name the adapter may turn into a path: one plain component in
// well-formed UTF-8. The framework decodes malformed UTF-8 loosely (a stray
// continuation byte can come out as '/' or '.'), so such bytes never reach
// it.
bool isSafeName(const std::string& name) {
    return core::isPlainFileName(name) && core::isValidUtf8(name);
}

// `folder` / `name` for a safe name, or none unless the path built names
// exactly that child of `folder` with exactly that name. Built as text rather
// than with getChildFile, which would read a name beginning with '~' as a
// home folder.
std::optional<juce::File> child(const juce::File& folder, const std::string& name) {
    if (!isSafeName(name))
        return std::nullopt;
    const juce::File file(folder.getFullPathName() + juce::File::getSeparatorString() +
                          fromUtf8(name));
    if (file.getParentDirectory() != folder || file.getFileName().toStdString() != name)
        return std::nullopt;
    return file;
}

std::optional<juce::File> rootFolder() {
    return dataFolder();
}

std::optional<juce::File> roomFolder(const std::string& uuid) {
    if (!isSafeName(uuid))
        return std::nullopt;
    const auto root = rootFolder();
    if (!root)
        return std::nullopt;
    return child(*root, uuid);
}

// One of the room's own folders (samples, dry, binauralized), which is only
// ever a real folder inside the room: a symbolic link found in its place is
// removed (the link itself; what it points at is never entered), so the
// folder is made anew inside the room and nothing outside the room is read,
// written or deleted through it. None when the link cannot be removed.
std::optional<juce::File> roomSubfolder(const juce::File& room, const char* name) {
    const juce::File folder = room.getChildFile(name);
    struct stat status {};
    const auto& path = folder.getFullPathName();
    if (::lstat(path.toRawUTF8(), &status) == 0 && S_ISLNK(status.st_mode) &&
        ::unlink(path.toRawUTF8()) != 0)
        return std::nullopt;
    return folder;
}

// root / uuid / fileName, or root / uuid / folder / fileName.
std::optional<juce::File> roomFile(const std::string& uuid, const char* folder,
                                   const std::string& fileName) {
    if (!isSafeName(fileName))
        return std::nullopt;
    auto room = roomFolder(uuid);
    if (!room)
        return std::nullopt;
    if (folder != nullptr)
        room = roomSubfolder(*room, folder);
    if (!room)
        return std::nullopt;
    return child(*room, fileName);
}

// The bytes of a file from its start, at most `limit` of them; none when it
// is not a regular file or cannot be opened or read.
std::optional<std::string> readBytes(const juce::File& file, std::size_t limit) {
    RegularFileStream in(file);
    if (!in.openedOk())
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        const auto wanted = std::min(sizeof buffer, limit - bytes.size());
        const int got = in.read(buffer, static_cast<int>(wanted));
        if (got < 0 || in.failed())
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Text as the store keeps it: a UTF-8 byte-order mark dropped, UTF-16 with a
// byte-order mark converted to UTF-8, anything else unchanged byte for byte.
std::string withoutByteOrderMark(std::string bytes) {
    const auto startsWith = [&bytes](std::string_view mark) {
        return bytes.compare(0, mark.size(), mark) == 0;
    };
    if (startsWith("\xef\xbb\xbf"))
        return bytes.substr(3);
    if (startsWith("\xff\xfe") || startsWith("\xfe\xff"))
        return juce::String::createStringFromData(bytes.data(), static_cast<int>(bytes.size()))
            .toStdString();
    return bytes;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const auto written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies `source`, a regular file, to a new file `target` that this call
// creates exclusively. The source is opened without blocking, so a named pipe
// in its place is refused rather than waited on.
bool copyToNewFile(const juce::File& source, const juce::File& target, int& error) {
    const int in =
        openRetrying(source.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        error = errno;
        return false;
    }
    struct stat status {};
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = EINVAL;
        ::close(in);
        return false;
    }
    const int out = openRetrying(target.getFullPathName().toRawUTF8(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        error = errno;
        ::close(in);
        return false;
    }
    bool copied = true;
    char buffer[65536];
    while (copied) {
        const auto got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            copied = got == 0;
            if (!copied)
                error = errno;
            break;
        }
        copied = writeAll(out, buffer, static_cast<std::size_t>(got));
        if (!copied)
            error = errno != 0 ? errno : ENOSPC;
    }
    if (copied && ::fsync(out) != 0) {
        error = errno;
        copied = false;
    }
    if (::close(out) != 0 && copied) {
        error = errno;
        copied = false;
    }
    ::close(in);
    if (!copied)
        ::unlink(target.getFullPathName().toRawUTF8());
    return copied;
}

// The children's names, one level; temporary files of writes in progress
// (or left behind) are no room's files and are never listed.
std::vector<std::string> childNames(const juce::File& folder, int whatToLookFor) {
    std::vector<std::string> names;
    if (!folder.isDirectory())
        return names;
    for (const auto& entry :
         folder.findChildFiles(whatToLookFor, false, "*", juce::File::FollowSymlinks::no)) {
        auto name = entry.getFileName().toStdString();
        if (!isTemporaryFileName(name))
            names.push_back(std::move(name));
    }
    return names;
}

// A fingerprint of a file's text: its length and a 64-bit FNV-1a hash.
struct ContentFingerprint {
    std::size_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const ContentFingerprint&) const = default;
};

ContentFingerprint fingerprintOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return {text.size(), hash};
}

// The process-wide record of what room files hold, by path. The map only
// grows by the files this process writes or opens.
class ContentRecord {
public:
    static ContentRecord& instance() {
        static ContentRecord record;
        return record;
    }
    void set(const juce::File& file, const std::string& text) {
        const auto fingerprint = fingerprintOf(text);
        const std::lock_guard<std::mutex> lock(mutex_);
        record_[file.getFullPathName().toStdString()] = fingerprint;
    }
    bool matches(const juce::File& file, const std::string& text) {
        const auto fingerprint = fingerprintOf(text);
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto it = record_.find(file.getFullPathName().toStdString());
        return it == record_.end() || it->second == fingerprint;
    }

private:
    std::mutex mutex_;
    std::map<std::string, ContentFingerprint> record_;
};

// Every LF not already preceded by CR becomes CR LF; a lone CR stays.
std::string withCrLfLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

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
    if (*source == *target)
        return source->existsAsFile();
    if (!source->existsAsFile())
        return false;
    return replaceFileThroughTemporary(*target, [&source](const juce::File& temporary) {
        return copyWholeFile(*source, temporary);
    });
}

bool renameInFolder(const std::string& uuid, const char* folder, const std::string& from,
                    const std::string& to) {
    const auto source = roomFile(uuid, folder, from);
    const auto target = roomFile(uuid, folder, to);
    if (!source || !target)
        return false;
    const char* sourcePath = source->getFullPathName().toRawUTF8();
    const char* targetPath = target->getFullPathName().toRawUTF8();
    if (::renameat2(AT_FDCWD, sourcePath, AT_FDCWD, targetPath, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The same without replacing on a file system that has no such rename.
    if (::link(sourcePath, targetPath) != 0)
        return false;
    (void)::unlink(sourcePath);
    return true;
}

bool deleteInFolder(const std::string& uuid, const char* folder, const std::string& fileName) {
    const auto file = roomFile(uuid, folder, fileName);
    return file && file->deleteFile();
}

// The plain files (one level) of one of the room's folders; none when it is
// missing.
std::vector<std::string> listRoomFiles(const std::string& uuid, const char* folderName) {
    // A sub-folder that is a link is never listed: the loader would delete
    // what it lists.
    const auto room = roomFolder(uuid);
    const auto folder = room ? roomSubfolder(*room, folderName) : std::nullopt;
    return folder ? childNames(*folder, juce::File::findFiles) : std::vector<std::string>();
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
    return folder->isDirectory();
}

bool AppDataDirectoryAdapter::deleteSubdirectory(const std::string& uuid) {
    const auto folder = roomFolder(uuid);
    if (!folder)
        return false;
    // Symbolic links are removed as links; their targets are never entered.
    // A render being written into the room on its own thread may add its
    // temporary file between the listing of a folder and its removal; that
    // write then fails (its file or folder is gone) and the next pass takes
    // what it left.
    for (int pass = 0; pass < kDeletePasses; ++pass)
        if (folder->deleteRecursively(false) && !folder->exists() && !folder->isSymbolicLink())
            return true;
    return false;
}

bool AppDataDirectoryAdapter::copySubdirectory(const std::string& sourceUuid,
                                               const std::string& targetUuid) {
    const auto source = roomFolder(sourceUuid);
    const auto target = roomFolder(targetUuid);
    if (!source || !target || !source->isDirectory())
        return false;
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
    writeFault_ = core::WriteFault::Unknown;
    const auto target = roomFile(uuid, nullptr, fileName);
    if (!target)
        return false;
    // A file the user made read-only is theirs to keep: replacing it through
    // a new file would quietly drop that mode. Its mode is what counts, not
    // this process's rights (which ignore the mode for the superuser).
    struct stat existing {};
    if (::lstat(target->getFullPathName().toRawUTF8(), &existing) == 0 &&
        S_ISREG(existing.st_mode) && (existing.st_mode & S_IWUSR) == 0) {
        writeFault_ = core::WriteFault::ReadOnlyFile;
        return false;
    }
    const auto content = withCrLfLineBreaks(text);
    int error = 0;
    if (!replaceFileThroughTemporary(
            *target,
            [&content, &error](const juce::File& temporary) {
                return writeWholeFile(temporary, content.data(), content.size(), &error);
            },
            &error)) {
        writeFault_ = writeFaultOfErrno(error != 0 ? error : EIO);
        return false;
    }
    ContentRecord::instance().set(*target, content);
    writeFault_ = core::WriteFault::None;
    return true;
}

void AppDataDirectoryAdapter::recordFileContent(const std::string& uuid,
                                                const std::string& fileName,
                                                const std::string& text) {
    if (const auto file = roomFile(uuid, nullptr, fileName))
        ContentRecord::instance().set(*file, text);
}

bool AppDataDirectoryAdapter::isRecordedFileContent(const std::string& uuid,
                                                    const std::string& fileName,
                                                    const std::string& text) {
    const auto file = roomFile(uuid, nullptr, fileName);
    return !file || ContentRecord::instance().matches(*file, text);
}

std::optional<std::string> AppDataDirectoryAdapter::readFile(const std::string& uuid,
                                                             const std::string& fileName) {
    return readFileStart(uuid, fileName, core::kMaxRoomJsonBytes + 1);
}

std::optional<std::string> AppDataDirectoryAdapter::readFileStart(const std::string& uuid,
                                                                  const std::string& fileName,
                                                                  std::size_t maxBytes) {
    const auto source = roomFile(uuid, nullptr, fileName);
    if (!source || !source->existsAsFile())
        return std::nullopt;
    auto bytes = readBytes(*source, maxBytes);
    if (!bytes)
        return std::nullopt;
    return withoutByteOrderMark(std::move(*bytes));
}

bool AppDataDirectoryAdapter::deleteFile(const std::string& uuid, const std::string& fileName) {
    return deleteInFolder(uuid, nullptr, fileName);
}

bool AppDataDirectoryAdapter::copyFileAside(const std::string& uuid, const std::string& fileName,
                                            const std::string& copyName) {
    writeFault_ = core::WriteFault::Unknown;
    const auto source = roomFile(uuid, nullptr, fileName);
    const auto target = roomFile(uuid, nullptr, copyName);
    if (!source || !target || !source->existsAsFile())
        return false;
    int error = 0;
    if (!copyToNewFile(*source, *target, error)) {
        writeFault_ = writeFaultOfErrno(error != 0 ? error : EIO);
        return false;
    }
    writeFault_ = core::WriteFault::None;
    return true;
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

bool AppDataDirectoryAdapter::renameSampleFile(const std::string& uuid, const std::string& from,
                                               const std::string& to) {
    return renameInFolder(uuid, kSamplesFolder, from, to);
}

bool AppDataDirectoryAdapter::renameDryFile(const std::string& uuid, const std::string& from,
                                            const std::string& to) {
    return renameInFolder(uuid, kDryFolder, from, to);
}

std::string AppDataDirectoryAdapter::getBinauralizedFilePath(const std::string& uuid,
                                                             const std::string& fileName) {
    return pathInFolder(uuid, kBinauralizedFolder, fileName);
}

bool AppDataDirectoryAdapter::deleteBinauralizedFile(const std::string& uuid,
                                                     const std::string& fileName) {
    return deleteInFolder(uuid, kBinauralizedFolder, fileName);
}

std::vector<std::string> AppDataDirectoryAdapter::listBinauralizedFiles(const std::string& uuid) {
    return listRoomFiles(uuid, kBinauralizedFolder);
}

std::vector<std::string> AppDataDirectoryAdapter::listSampleFiles(const std::string& uuid) {
    return listRoomFiles(uuid, kSamplesFolder);
}

std::vector<std::string> AppDataDirectoryAdapter::listDryFiles(const std::string& uuid) {
    return listRoomFiles(uuid, kDryFolder);
}

void AppDataDirectoryAdapter::removeStaleTemporaryFiles(const std::string& uuid) {
    const auto room = roomFolder(uuid);
    if (!room || !room->isDirectory())
        return;
    (void)tk::qel::removeStaleTemporaryFiles(*room);
    for (const char* name : {kSamplesFolder, kDryFolder, kBinauralizedFolder})
        if (const auto folder = roomSubfolder(*room, name))
            (void)tk::qel::removeStaleTemporaryFiles(*folder);
}

} // namespace tk::qel
