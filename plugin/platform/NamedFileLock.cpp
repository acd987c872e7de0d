#include "plugin/platform/NamedFileLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/storage/PlainFileName.h"

namespace tk::qel {
namespace {

// A holder that releases between our open and our flock removes the file we
// opened; each round opens the path again. Far more rounds than that race
// could need in practice.
constexpr int kOpenRounds = 16;

int openLockFile(const std::string& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool lockExclusively(int fd) {
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

// True when `fd` is still the file at `path`.
bool isFileAtPath(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

NamedFileLock::NamedFileLock(const std::string& folder, const std::string& name) {
    if (!core::isPlainFileName(name) || folder.empty()) {
        failure_ = "the lock's name is not a plain file name";
        return;
    }
    path_ = folder + "/" + name;
    for (int round = 0; round < kOpenRounds; ++round) {
        const int fd = openLockFile(path_);
        if (fd < 0) {
            const int error = errno;
            failure_ = "the lock file " + path_ + " cannot be made (" + std::strerror(error) + ")";
            return;
        }
        if (!lockExclusively(fd)) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return; // another holder has it: no failure
            failure_ =
                "the lock file " + path_ + " cannot be locked (" + std::strerror(error) + ")";
            return;
        }
        if (isFileAtPath(fd, path_)) {
            descriptor_ = fd;
            return;
        }
        // The previous holder removed this file while we opened it.
        ::close(fd);
    }
    failure_ = "the lock file " + path_ + " keeps changing";
}

NamedFileLock::~NamedFileLock() {
    if (descriptor_ < 0)
        return;
    // Removed while still locked: whoever opened it meanwhile finds, once
    // it has the lock, that it is no longer the file at the path.
    ::unlink(path_.c_str());
    ::flock(descriptor_, LOCK_UN);
    ::close(descriptor_);
}

} // namespace tk::qel
