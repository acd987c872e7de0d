#pragma once

#include <string>

namespace tk::qel {

// An exclusive lock shared by every process that sees `folder`, named by a
// lock file in that folder. The constructor tries once, without waiting, to
// create or open that file and take an exclusive flock() on it; isHeld()
// tells whether that worked. The lock is given back by the destructor, which
// also removes the lock file, and by the system when the process ends in any
// way (the file then stays until the next holder releases it).
//
// Unlike a record lock, an flock() held through one open file is also refused
// to a second opener in the same process. Removing the file on release is
// safe against a process that opened it just before: a lock taken on a file
// that is no longer the one at the path is dropped and the path opened again,
// so two processes never lock two files of one name.
//
// A name that is not one plain path component, a file that cannot be created
// or opened (a missing folder, a file of another user, no free inode) or a
// symbolic link in its place is not held either, and getFailure() says why;
// it is empty when the lock is not held only because another holder has it.
class NamedFileLock {
public:
    NamedFileLock(const std::string& folder, const std::string& name);
    ~NamedFileLock();

    NamedFileLock(const NamedFileLock&) = delete;
    NamedFileLock& operator=(const NamedFileLock&) = delete;

    bool isHeld() const noexcept { return descriptor_ >= 0; }
    // Why the lock could not be taken, when it is neither held here nor
    // elsewhere; empty otherwise.
    const std::string& getFailure() const noexcept { return failure_; }

private:
    std::string path_;
    int descriptor_ = -1;
    std::string failure_;
};

} // namespace tk::qel
