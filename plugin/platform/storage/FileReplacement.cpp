#include "plugin/platform/storage/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/platform/WorkStopScope.h"
#include "core/storage/Utf8.h"
#include "plugin/platform/storage/FileDescriptors.h"
#include "plugin/platform/storage/RegularFileStream.h"
#include "plugin/platform/storage/WriteStop.h"

namespace tk::qel {
namespace {

constexpr int kTemporaryNameAttempts = 100;
// The bytes a stoppable write hands the system between two looks at its stop
// request: a few milliseconds of a disk's work.
constexpr std::size_t kStoppableWriteBlock = std::size_t{1} << 20;

void report(int* error, int value) {
    if (error != nullptr)
        *error = value;
}

// A new empty hidden file beside a target, created exclusively so that no
// other writer, in this process or another, can be handed the same one, and
// locked from its first moment on.
class TemporaryFile {
public:
    explicit TemporaryFile(const juce::File& target, int* error) {
        thread_local std::mt19937_64 generator{std::random_device{}()};
        // A fixed short name, so that a target name near the length limit
        // still leaves room for it.
        const auto prefix = target.getParentDirectory().getFullPathName() +
                            juce::File::getSeparatorString() + kTemporaryFilePrefix;
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            const juce::File candidate(
                prefix + juce::String::toHexString(static_cast<juce::int64>(generator())));
            const char* path = candidate.getFullPathName().toRawUTF8();
            const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                report(error, errno);
                return;
            }
            // A clean-up may have caught the new file before it was locked:
            // it then holds the lock or has removed the file, and the next
            // name is tried.
            if (lockAtOnce(fd) && isFileAtPath(fd, path)) {
                fd_ = fd;
                file_ = candidate;
                return;
            }
            ::close(fd);
        }
        report(error, EEXIST);
    }

    ~TemporaryFile() {
        if (fd_ < 0)
            return;
        if (!renamed_)
            (void)::unlink(file_.getFullPathName().toRawUTF8());
        ::close(fd_); // gives the lock back
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool exists() const { return fd_ >= 0; }
    const juce::File& file() const { return file_; }

    bool renameTo(const juce::File& target, int* error) {
        if (::rename(file_.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) !=
            0) {
            report(error, errno);
            return false;
        }
        renamed_ = true;
        return true;
    }

private:
    juce::File file_;
    int fd_ = -1;
    bool renamed_ = false;
};

bool writeAll(int fd, const char* data, std::size_t size, int* error) {
    while (size > 0) {
        const auto written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error has met a full
            // disk.
            report(error, written < 0 ? errno : ENOSPC);
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Opens `file` for writing from its start; -1 with the error reported.
int openForWriting(const juce::File& file, int* error) {
    const int fd = openRetrying(file.getFullPathName().toRawUTF8(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        report(error, errno);
    return fd;
}

bool stopRequested(int* error) {
    if (!core::isWorkStopRequested())
        return false;
    report(error, ECANCELED);
    return true;
}

// Flushes to the disk and closes; a disk that fills up may say so only here.
bool finish(int fd, bool written, int* error) {
    if (written && stopRequested(error))
        written = false;
    if (written && ::fsync(fd) != 0) {
        report(error, errno);
        written = false;
    }
    if (::close(fd) != 0 && written) {
        report(error, errno);
        written = false;
    }
    return written;
}

} // namespace

bool isTemporaryFileName(const std::string& name) {
    const std::size_t length = std::strlen(kTemporaryFilePrefix);
    return name.size() > length && name.compare(0, length, kTemporaryFilePrefix) == 0;
}

bool replaceFileThroughTemporary(
    const juce::File& target,
    const std::function<bool(const juce::File& temporary)>& writeTemporary, int* error,
    WriteStop* stop) {
    if (!target.getParentDirectory().isDirectory()) {
        report(error, ENOENT);
        return false;
    }
    if (target.isDirectory()) {
        report(error, EISDIR);
        return false;
    }
    TemporaryFile temporary(target, error);
    if (!temporary.exists())
        return false;
    if (!writeTemporary(temporary.file()))
        return false;
    if (stop == nullptr)
        return temporary.renameTo(target, error);
    if (stop->commit([&] { return temporary.renameTo(target, error); }))
        return true;
    (void)stopRequested(error);
    return false;
}

bool writeWholeFile(const juce::File& file, const void* data, std::size_t size, int* error) {
    const int fd = openForWriting(file, error);
    if (fd < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    bool written = true;
    while (written && size > 0) {
        const std::size_t block = std::min(size, kStoppableWriteBlock);
        written = !stopRequested(error) && writeAll(fd, bytes, block, error);
        bytes += block;
        size -= block;
    }
    return finish(fd, written, error);
}

bool copyWholeFile(const juce::File& source, const juce::File& destination, int* error) {
    RegularFileStream in(source);
    if (!in.openedOk()) {
        report(error, errno != 0 ? errno : EINVAL);
        return false;
    }
    const int fd = openForWriting(destination, error);
    if (fd < 0)
        return false;
    bool copied = true;
    juce::int64 total = 0;
    char buffer[65536];
    while (copied) {
        // A copy stopped half-way fails like any other: its temporary goes.
        if (stopRequested(error)) {
            copied = false;
            break;
        }
        const int got = in.read(buffer, static_cast<int>(sizeof buffer));
        if (got < 0 || in.failed()) {
            report(error, EIO);
            copied = false;
            break;
        }
        if (got == 0)
            break;
        copied = writeAll(fd, buffer, static_cast<std::size_t>(got), error);
        total += got;
    }
    if (copied && total != in.getTotalLength()) {
        report(error, EIO);
        copied = false;
    }
    return finish(fd, copied, error);
}

int removeStaleTemporaryFiles(const juce::File& folder) {
    const std::string path = folder.getFullPathName().toStdString();
    DIR* directory = ::opendir(path.c_str());
    if (directory == nullptr)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (!isTemporaryFileName(name))
            continue;
        std::string file = path;
        file += '/';
        file += name;
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const int fd = openRetrying(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Holding the lock, this is the only one that may touch the file; a
        // writer that renamed it away meanwhile left another file (or none)
        // at the name, which is then not this one.
        if (lockAtOnce(fd) && isFileAtPath(fd, file.c_str()) && ::unlink(file.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(directory);
    return removed;
}

std::optional<juce::File> fileAtAbsolutePath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos ||
        !core::isValidUtf8(path))
        return std::nullopt;
    return juce::File(juce::String::fromUTF8(path.data(), static_cast<int>(path.size())));
}

} // namespace tk::qel
