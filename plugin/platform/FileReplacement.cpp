#include "plugin/platform/FileReplacement.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "core/storage/Utf8.h"
#include "plugin/platform/RegularFileStream.h"

namespace tk::qel {
namespace {

constexpr int kTemporaryNameAttempts = 100;

// A new empty hidden file beside `target`, created exclusively so that no
// other writer, in this process or another, can be handed the same one; none
// when the folder does not take it. The names come from a generator of the
// calling thread, so concurrent writers share no state.
std::optional<juce::File> createTemporaryBeside(const juce::File& target) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // A fixed short name, so that a target name near the length limit still
    // leaves room for it.
    const auto prefix = target.getParentDirectory().getFullPathName() +
                        juce::File::getSeparatorString() + ".qel-tmp-";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const juce::File candidate(
            prefix + juce::String::toHexString(static_cast<juce::int64>(generator())));
        int fd = -1;
        do {
            fd = ::open(candidate.getFullPathName().toRawUTF8(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// Flushes and says whether the file now holds exactly `expectedSize` bytes.
// JUCE's flush ignores a short write (a disk that fills up, a file size
// limit) and keeps an OK status, so what reached the file is measured.
bool finish(juce::FileOutputStream& out, juce::int64 expectedSize) {
    out.flush();
    return out.getStatus().wasOk() && out.getFile().getSize() == expectedSize;
}

bool openFromStart(juce::FileOutputStream& out) {
    return out.openedOk() && out.setPosition(0) && out.truncate().wasOk();
}

} // namespace

bool replaceFileThroughTemporary(
    const juce::File& target,
    const std::function<bool(const juce::File& temporary)>& writeTemporary) {
    if (!target.getParentDirectory().isDirectory() || target.isDirectory())
        return false;
    const auto temporary = createTemporaryBeside(target);
    if (!temporary)
        return false;
    bool replaced = false;
    try {
        replaced =
            writeTemporary(*temporary) && ::rename(temporary->getFullPathName().toRawUTF8(),
                                                   target.getFullPathName().toRawUTF8()) == 0;
    } catch (...) {
        temporary->deleteFile();
        throw;
    }
    if (!replaced)
        temporary->deleteFile();
    return replaced;
}

bool writeWholeFile(const juce::File& file, const void* data, std::size_t size) {
    juce::FileOutputStream out(file);
    if (!openFromStart(out))
        return false;
    if (size > 0 && !out.write(data, size))
        return false;
    return finish(out, static_cast<juce::int64>(size));
}

bool copyWholeFile(const juce::File& source, const juce::File& destination) {
    RegularFileStream in(source);
    if (!in.openedOk())
        return false;
    const auto length = in.getTotalLength();
    juce::FileOutputStream out(destination);
    if (!openFromStart(out))
        return false;
    if (out.writeFromInputStream(in, -1) != length || in.failed())
        return false;
    return finish(out, length);
}

std::optional<juce::File> fileAtAbsolutePath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos ||
        !core::isValidUtf8(path))
        return std::nullopt;
    return juce::File(juce::String::fromUTF8(path.data(), static_cast<int>(path.size())));
}

} // namespace tk::qel
