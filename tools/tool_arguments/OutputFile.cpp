#include "tools/tool_arguments/OutputFile.h"

#include "tools/tool_arguments/OutputPlace.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tk::tools {

namespace {

// Written out in pieces of this size: the tools write many small pieces
// (a line of text, a sample).
constexpr std::size_t kBufferBytes = 1 << 16;

// Tries for a free hidden name before giving up.
constexpr int kNameAttempts = 100;

// A hidden name for a file of ours beside the target `name`, ending in six
// random characters: ".<name>.Xa3k9Q". Long names are cut so the result
// stays a valid name.
std::string hiddenName(std::string name) {
    static thread_local std::mt19937 random{std::random_device{}()};
    if (name.size() > 200)
        name.resize(200);
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = kLetters[letter(random)];
    return "." + name + "." + suffix;
}

} // namespace

OutputFile::OutputFile(std::string path)
    : path_(std::move(path)) {
    if (std::string problem = fileOutputProblem(path_); !problem.empty()) {
        fail(std::move(problem));
        return;
    }
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path_.substr(0, slash);
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    if (name_.empty()) {
        fail("it is a folder");
        return;
    }
    folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        fail(systemReason(errno));
        return;
    }
    // 0666 less the umask, as for any new file.
    descriptor_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) {
        nameless_ = true;
    } else if (errno != EOPNOTSUPP && errno != EISDIR) { // EISDIR: a kernel without O_TMPFILE
        fail(systemReason(errno));
        return;
    } else if (!openNamed()) {
        return;
    }
    buffer_.reserve(kBufferBytes);
}

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::openNamed() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = hiddenName(name_);
        // Never an existing name: a user's file of that name stays untouched.
        const int descriptor = ::openat(folder_, name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            descriptor_ = descriptor;
            temporary_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            fail(systemReason(errno));
            return false;
        }
    }
    fail("no free temporary name beside it");
    return false;
}

void OutputFile::write(const void* bytes, std::size_t size) {
    if (!problem_.empty())
        return;
    if (buffer_.size() + size > kBufferBytes && !flush())
        return;
    if (size >= kBufferBytes)
        writeOut(static_cast<const char*>(bytes), size);
    else
        buffer_.append(static_cast<const char*>(bytes), size);
}

bool OutputFile::flush() {
    if (!writeOut(buffer_.data(), buffer_.size()))
        return false;
    buffer_.clear();
    return true;
}

bool OutputFile::writeOut(const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(descriptor_, bytes + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error would loop for good.
            fail(written < 0 ? systemReason(errno) : "the write stopped");
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool OutputFile::keepMode() {
    // Something else may have been put at the target meanwhile.
    if (std::string problem = replaceProblem(path_); !problem.empty()) {
        fail(std::move(problem));
        return false;
    }
    struct stat old {};
    if (::fstatat(folder_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode))
        return true;
    if (::fchmod(descriptor_, old.st_mode & 0777) != 0) {
        fail(systemReason(errno));
        return false;
    }
    return true;
}

bool OutputFile::linkAs(const std::string& name) {
    // The nameless file is reached through its descriptor's entry in /proc;
    // where /proc is not mounted, through the descriptor itself, which only
    // a privileged process may link.
    const std::string entry = "/proc/self/fd/" + std::to_string(descriptor_);
    if (::linkat(AT_FDCWD, entry.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    const int error = errno;
    if (error == ENOENT && ::linkat(descriptor_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    errno = error;
    return false;
}

bool OutputFile::placeNameless() {
    struct stat there {};
    if (::fstatat(folder_, name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
        // Nothing at the target: the file takes its name at once, and only
        // if nothing has been put there since.
        if (linkAs(name_)) {
            if (::close(std::exchange(descriptor_, -1)) == 0)
                return true;
            const int error = errno;
            ::unlinkat(folder_, name_.c_str(), 0);
            fail(systemReason(error));
            return false;
        }
        if (errno != EEXIST) {
            fail(systemReason(errno));
            return false;
        }
        if (!keepMode())
            return false;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = hiddenName(name_);
        if (linkAs(name)) {
            temporary_ = std::move(name);
            return placeNamed();
        }
        if (errno != EEXIST) {
            fail(systemReason(errno));
            return false;
        }
    }
    fail("no free temporary name beside it");
    return false;
}

bool OutputFile::placeNamed() {
    if (::close(std::exchange(descriptor_, -1)) != 0) {
        fail(systemReason(errno));
        return false;
    }
    if (::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
        fail(systemReason(errno));
        return false;
    }
    temporary_.clear();
    return true;
}

bool OutputFile::commit() {
    if (!problem_.empty() || !flush() || !keepMode())
        return false;
    return nameless_ ? placeNameless() : placeNamed();
}

void OutputFile::fail(std::string reason) {
    if (problem_.empty())
        problem_ = reason.empty() ? "the write failed" : std::move(reason);
    discard();
}

void OutputFile::discard() {
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
    if (!temporary_.empty())
        ::unlinkat(folder_, std::exchange(temporary_, {}).c_str(), 0);
    if (folder_ >= 0)
        ::close(std::exchange(folder_, -1));
    buffer_.clear();
    buffer_.shrink_to_fit();
}

std::string writeOutputFile(const std::string& path, const void* bytes, std::size_t size) {
    OutputFile file(path);
    file.write(bytes, size);
    file.commit();
    return file.problem();
}

} // namespace tk::tools
