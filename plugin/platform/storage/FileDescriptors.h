#pragma once

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace tk::qel {

// open() tried again while a signal interrupts it; -1 with errno set on
// failure.
inline int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// An exclusive flock() on the open file, taken only if no other open file of
// it holds one (tried again while a signal interrupts it); false otherwise.
inline bool lockAtOnce(int fd) {
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

// True when `fd` is still the file at `path` (the same device and inode; a
// link at the path is not followed): not replaced, renamed away or removed.
inline bool isFileAtPath(int fd, const char* path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path, &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace tk::qel
