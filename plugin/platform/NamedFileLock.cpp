#include "plugin/platform/NamedFileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

#include "core/storage/PlainFileName.h"

namespace tk::qel {

NamedFileLock::NamedFileLock(const std::string& folder, const std::string& name) {
    if (!core::isPlainFileName(name) || folder.empty())
        return;
    const auto path = juce::String::fromUTF8(folder.c_str()) + juce::File::getSeparatorString() +
                      juce::String::fromUTF8(name.c_str());
    int fd = -1;
    do {
        fd = ::open(path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return;
    }
    descriptor_ = fd;
}

NamedFileLock::~NamedFileLock() {
    if (descriptor_ >= 0) {
        ::flock(descriptor_, LOCK_UN);
        ::close(descriptor_);
    }
}

} // namespace tk::qel
