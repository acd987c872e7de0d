/*
 * Reads a regular file through one descriptor and a position kept in the object. The constructor
 * sets descriptor and length together or leaves the stream closed, when reads give 0 and seeks
 * fail. The length is taken once, at opening.
 */
#include "plugin/platform/storage/RegularFileStream.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk::qel {

RegularFileStream::RegularFileStream(const juce::File& file) {
    const juce::String& path = file.getFullPathName();
    if (path.isEmpty())
        return;
    int fd = -1;
    do {
        fd = ::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    length_ = static_cast<juce::int64>(status.st_size);
}

RegularFileStream::~RegularFileStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

juce::int64 RegularFileStream::getTotalLength() {
    return length_;
}

bool RegularFileStream::isExhausted() {
    // A file that grew since opening counts as exhausted at its old length, though read() can
    // still return the new bytes.
    return fd_ < 0 || position_ >= length_;
}

int RegularFileStream::read(void* destBuffer, int maxBytesToRead) {
    if (fd_ < 0 || maxBytesToRead <= 0)
        return 0;
    auto* out = static_cast<char*>(destBuffer);
    int total = 0;
    while (total < maxBytesToRead) {
        // One call may return less than asked: with 60 of 100 bytes read, the next round asks for
        // 40 at out + 60.
        const auto got = ::pread(fd_, out + total, static_cast<std::size_t>(maxBytesToRead - total),
                                 static_cast<off_t>(position_));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Bytes read before the error are still returned, so only failed() tells an error from
            // the end of the file.
            failed_ = true;
            break;
        }
        if (got == 0)
            break;
        total += static_cast<int>(got);
        position_ += got;
    }
    return total;
}

juce::int64 RegularFileStream::getPosition() {
    return position_;
}

bool RegularFileStream::setPosition(juce::int64 newPosition) {
    if (fd_ < 0)
        return false;
    position_ = std::max<juce::int64>(newPosition, 0); // reads past the end give nothing
    return true;
}

} // namespace tk::qel
