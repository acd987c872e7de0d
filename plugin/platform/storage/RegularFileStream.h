#pragma once

#include <juce_core/juce_core.h>

namespace tk::qel {

// A read-only stream over a file that is a regular file when it is opened.
// The file is opened without blocking and its type taken from the open
// descriptor, so a named pipe, a device or a folder put where a file is
// expected is refused at once instead of stalling the caller in open() or
// read(), and a file swapped in between a check and the open cannot slip
// through. Symbolic links are followed (their target must be a regular file).
// [any thread] one stream per thread.
class RegularFileStream final : public juce::InputStream {
public:
    explicit RegularFileStream(const juce::File& file);
    ~RegularFileStream() override;

    RegularFileStream(const RegularFileStream&) = delete;
    RegularFileStream& operator=(const RegularFileStream&) = delete;

    // True when the file opened and is a regular file.
    bool openedOk() const noexcept { return fd_ >= 0; }
    // True after a read that the system refused (not at the end of the file).
    bool failed() const noexcept { return failed_; }

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition(juce::int64 newPosition) override;

private:
    int fd_ = -1;
    juce::int64 length_ = 0;
    juce::int64 position_ = 0;
    bool failed_ = false;
};

} // namespace tk::qel
