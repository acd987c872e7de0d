#include "plugin/platform/storage/NamedFileLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/storage/PlainFileName.h"
#include "plugin/platform/storage/FileDescriptors.h"

namespace tk::qel {
namespace {

// A holder that releases between our open and our flock removes the file we
// opened; each round opens the path again. Far more rounds than that race
// could need in practice.
constexpr int kOpenRounds = 16;

int openLockFile(const std::string& path) {
    return openRetrying(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
        if (!lockAtOnce(fd)) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return; // another holder has it: no failure
            failure_ =
                "the lock file " + path_ + " cannot be locked (" + std::strerror(error) + ")";
            return;
        }
        if (isFileAtPath(fd, path_.c_str())) {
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
