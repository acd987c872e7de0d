#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::tools {

// A file a tool of ours writes, put in place whole or not at all.
//
// The bytes go to a file of its own in the target's folder that has no name
// (Linux's O_TMPFILE): a tool killed at any moment before the file is in
// place leaves nothing behind, and no file that was there before (a user's
// out.obj.tmp) is opened or removed. Only once every byte is written is the
// file given a name: the target's own when nothing is there, otherwise a
// new hidden name beside it (".<name>.Xa3k9Q"), which a rename then puts in
// place of the target. A file system without nameless files (some network
// and FUSE file systems) gets the hidden name from the start, made with
// O_EXCL; there a tool killed while it writes leaves that file behind.
//
// A target that exists and is not a regular file (a folder, a symbolic
// link, a device, a FIFO) is refused, when the file is opened and again just
// before it is put in place: renaming over it would put a plain file where
// the user had something else (as root, over /dev/full). A regular file that
// is replaced hands its permission bits on to the new one (a private 0600
// file stays private); a new file gets 0666 less the umask. When anything
// fails (a full disk, a file-size limit, a missing folder) the target stays
// as it was, nothing of the new file is left, and problem() tells why in the
// system's own words.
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

    // Writes out what is buffered and puts the file in place of the target.
    // True when the target now holds every byte written.
    bool commit();

    // Why the file cannot be or was not written; empty while all is well.
    const std::string& problem() const { return problem_; }

    const std::string& path() const { return path_; }

private:
    bool openNamed();
    bool flush();
    bool writeOut(const char* bytes, std::size_t size);
    bool keepMode();
    bool linkAs(const std::string& name);
    bool placeNameless();
    bool placeNamed();
    void fail(std::string reason);
    void discard();

    std::string path_;
    std::string name_;      // the target's name in its folder
    int folder_ = -1;       // the target's folder
    std::string temporary_; // a name of ours in the folder, while it exists
    bool nameless_ = false;
    int descriptor_ = -1;
    std::string buffer_;
    std::string problem_;
};

// The whole file at once: writes `size` bytes to `path` through an
// OutputFile. Empty when written; otherwise why not.
std::string writeOutputFile(const std::string& path, const void* bytes, std::size_t size);

} // namespace tk::tools
