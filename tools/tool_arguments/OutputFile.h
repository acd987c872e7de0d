#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::tools {

// A file a tool of ours writes, put in place whole or not at all.
//
// The bytes go to a temporary file of its own beside the target: a new name
// made with O_EXCL, so no file that was there before (a user's out.obj.tmp)
// is opened or removed. Only once every byte is written does a rename put it
// in place of the target. A target that exists and is not a regular file (a
// folder, a symbolic link, a device, a FIFO) is refused, when the file is
// opened and again just before the rename: renaming over it would put a
// plain file where the user had something else (as root, over /dev/full).
// When anything fails (a full disk, a file-size limit, a missing folder) the
// temporary file is removed, the target stays as it was, and problem() tells
// why in the system's own words.
//
//   OutputFile file(path);
//   file.write(bytes, size);           // as often as needed
//   if (!file.commit())
//       return refuseOutput(tool, path, file.problem());
//
// A file dropped without commit() leaves nothing behind.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends bytes; once a write has failed, later ones do nothing.
    void write(const void* bytes, std::size_t size);
    void write(std::string_view text) { write(text.data(), text.size()); }

    // Writes out what is buffered and renames the file over the target. True
    // when the target now holds every byte written.
    bool commit();

    // Why the file cannot be or was not written; empty while all is well.
    const std::string& problem() const { return problem_; }

    const std::string& path() const { return path_; }

private:
    bool flush();
    bool writeOut(const char* bytes, std::size_t size);
    void fail(std::string reason);
    void discard();

    std::string path_;
    std::string temporary_;
    int descriptor_ = -1;
    std::string buffer_;
    std::string problem_;
};

// The whole file at once: writes `size` bytes to `path` through an
// OutputFile. Empty when written; otherwise why not.
std::string writeOutputFile(const std::string& path, const void* bytes, std::size_t size);

} // namespace tk::tools
