#pragma once

#include <string>

namespace tk::qel {

// An exclusive lock shared by every process that sees `folder`, named by a
// lock file in that folder. The constructor tries once, without waiting, to
// create or open that file and take an exclusive flock() on it; isHeld()
// tells whether that worked. The lock is given back by the
// destructor, and by the system when the process ends in any way.
//
// Unlike a record lock, an flock() held through one open file is also refused
// to a second opener in the same process. A name that is not one plain path
// component, a file that cannot be created or opened (a missing folder, a
// file of another user) or a symbolic link in its place counts as a lock
// held elsewhere: isHeld() is false. The lock file stays behind; removing it
// while another process may open it would let two processes lock two files.
class NamedFileLock {
public:
    NamedFileLock(const std::string& folder, const std::string& name);
    ~NamedFileLock();

    NamedFileLock(const NamedFileLock&) = delete;
    NamedFileLock& operator=(const NamedFileLock&) = delete;

    bool isHeld() const noexcept { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

} // namespace tk::qel
