#include "tools/tool_arguments/OutputFile.h"

#include "tools/tool_arguments/OutputPlace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <utility>

namespace tk::tools {

namespace {

// Written out in pieces of this size: the tools write many small pieces
// (a line of text, a sample).
constexpr std::size_t kBufferBytes = 1 << 16;

// A temporary name beside `path`, hidden, ending in six random characters:
// ".<name>.Xa3k9Q". Long names are cut so the result stays a valid name.
std::string temporaryName(const std::string& path, std::mt19937& random) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 200)
        name.resize(200);
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = kLetters[letter(random)];
    return folder + "." + name + "." + suffix;
}

} // namespace

OutputFile::OutputFile(std::string path)
    : path_(std::move(path)) {
    if (std::string problem = fileOutputProblem(path_); !problem.empty()) {
        fail(std::move(problem));
        return;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(path_, random);
        // 0666 less the umask, as for any new file; never an existing name.
        const int descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            descriptor_ = descriptor;
            temporary_ = std::move(name);
            buffer_.reserve(kBufferBytes);
            return;
        }
        if (errno != EEXIST) {
            fail(systemReason(errno));
            return;
        }
    }
    fail("no free temporary name beside it");
}

OutputFile::~OutputFile() {
    discard();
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

bool OutputFile::commit() {
    if (!problem_.empty() || !flush())
        return false;
    const int descriptor = std::exchange(descriptor_, -1);
    if (::close(descriptor) != 0) {
        fail(systemReason(errno));
        return false;
    }
    // Something else may have been put at the target meanwhile.
    if (std::string problem = replaceProblem(path_); !problem.empty()) {
        fail(std::move(problem));
        return false;
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        fail(systemReason(errno));
        return false;
    }
    temporary_.clear();
    return true;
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
        ::unlink(std::exchange(temporary_, {}).c_str());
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
