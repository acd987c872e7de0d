/*
 * Judges, before a tool does any work, whether its output could be written where the user asked,
 * and words the refusal if not. checkOutput is the entry: it lets checkOutputArgument judge the
 * arguments, then picks a check by kind, and the first reason found goes through refuseOutput and
 * becomes exit status 1. The checks build on one another, from what already stands at the path,
 * through the folder it would go in, to who may replace a file there. An empty string means "no
 * objection" throughout. No state is kept between calls, so an answer holds for the moment of the
 * check and the write itself must still be able to fail.
 */
#include "tools/tool_arguments/OutputPlace.h"

#include "tools/tool_arguments/OutputArgument.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tk::tools {

namespace {

namespace fs = std::filesystem;

// Why nothing can be made in `folder` ("" stands for the current folder).
std::string parentProblem(fs::path folder) {
    // A bare name such as "out.png" has an empty parent path, which stat and open would reject;
    // "." names the same place.
    if (folder.empty())
        folder = ".";
    std::error_code error;
    // status follows links, so a link to a folder passes here as the folder it leads to.
    const auto status = fs::status(folder, error);
    if (!fs::exists(status))
        return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(status))
        return folder.string() + " is not a folder";
    return makeProblem(folder.string());
}

// A folder with the sticky bit (as /tmp) lets only a file's owner, the
// folder's owner or root rename another file over it.
std::string ownerProblem(const std::string& path, fs::path folder) {
    if (folder.empty())
        folder = ".";
    struct stat place {};
    struct stat file {};
    // No objection without a sticky bit, or when nothing is at the path to be replaced. lstat asks
    // who owns the name itself, since a rename acts on the name.
    if (::stat(folder.c_str(), &place) != 0 || (place.st_mode & S_ISVTX) == 0 ||
        ::lstat(path.c_str(), &file) != 0)
        return {};
    // The effective user is the one the kernel judges a rename by. In a sticky folder of user 0,
    // user 1000 may replace a file of user 1000 but is refused one of user 1001.
    const uid_t user = ::geteuid();
    if (user == 0 || user == file.st_uid || user == place.st_uid)
        return {};
    return "it belongs to another user, and the folder " + folder.string() +
           " lets only a file's owner replace it";
}

} // namespace

std::string replaceProblem(const std::string& path) {
    std::error_code error;
    // The name itself, not what a link there points to: a link is never
    // written through, nor replaced.
    const auto status = fs::symlink_status(path, error);
    switch (status.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
        return {};
    case fs::file_type::directory:
        return "it is a folder";
    case fs::file_type::symlink:
        return "it is a symbolic link, not a regular file";
    case fs::file_type::character:
    case fs::file_type::block:
        return "it is a device, not a regular file";
    case fs::file_type::fifo:
        return "it is a FIFO (named pipe), not a regular file";
    case fs::file_type::socket:
        return "it is a socket, not a regular file";
    default:
        // Unreadable (its folder cannot be searched): the write says why.
        return error ? std::string() : "it is not a regular file";
    }
}

std::string makeProblem(const std::string& folder) {
    const std::string where = folder.empty() ? "." : folder;
    // O_TMPFILE takes a folder and makes a nameless file in it, and needs write access in the
    // flags. Closing the descriptor is all the cleaning up there is.
    const int probe = ::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe >= 0) {
        ::close(probe);
        return {};
    }
    int error = errno;
    // A file system without such files answers EOPNOTSUPP, and a kernel that does not know the
    // flag answers EISDIR; neither says anything about permission. A new entry needs both write
    // and search rights, asked for the effective user because faccessat otherwise takes the real
    // one.
    if (error == EOPNOTSUPP || error == EISDIR) {
        // A file system without nameless files: whether it lets one be made.
        if (::faccessat(AT_FDCWD, where.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
            return {};
        error = errno;
    }
    return "no file can be made in the folder " + where + ": " + systemReason(error);
}

std::string fileOutputProblem(const std::string& path) {
    if (std::string problem = replaceProblem(path); !problem.empty())
        return problem;
    const fs::path folder = fs::path(path).parent_path();
    // The folder is judged before the owner, as ownerProblem stays silent when it cannot read the
    // folder.
    if (std::string problem = parentProblem(folder); !problem.empty())
        return problem;
    return ownerProblem(path, folder);
}

std::string folderOutputProblem(const std::string& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (fs::exists(status))
        return fs::is_directory(status) ? makeProblem(path) : "it is not a folder";
    fs::path folder(path);
    // "a/out/" has no last name, so one step gives "a/out" and the next gives "a", the folder in
    // which "out" would be made.
    if (!folder.has_filename()) // "out/" names the folder "out"
        folder = folder.parent_path();
    return parentProblem(folder.parent_path());
}

std::string prefixOutputProblem(const std::string& prefix) {
    // The "x" stands for the rest of a name: "out/sheet-" becomes "out/sheet-x" with the parent
    // "out", and "sheet-" has an empty parent, the current folder.
    return parentProblem(fs::path(prefix + "x").parent_path());
}

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

int refuseOutput(const char* tool, const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, path.c_str(), reason.c_str());
    return 1;
}

std::optional<int> checkOutput(int argc, const char* const* argv, const char* operand,
                               const char* purpose, OutputKind kind,
                               const std::vector<std::string>& names) {
    if (const auto status = checkOutputArgument(argc, argv, operand, purpose))
        return status;
    const char* tool = programName(argc, argv);
    const std::string output = argv[1];
    const std::string problem = kind == OutputKind::File     ? fileOutputProblem(output)
                                : kind == OutputKind::Folder ? folderOutputProblem(output)
                                                             : prefixOutputProblem(output);
    if (!problem.empty())
        return refuseOutput(tool, kind == OutputKind::Prefix ? output + "*" : output, problem);
    // A folder the tool makes holds nothing yet.
    std::error_code error;
    // Single names matter only where files may already exist. A prefix always goes on to the loop,
    // since its files land in an existing folder.
    if (kind == OutputKind::File || (kind == OutputKind::Folder && !fs::exists(output, error)))
        return std::nullopt;
    for (const std::string& name : names) {
        std::string path = output;
        if (kind == OutputKind::Folder)
            path += '/';
        path += name;
        if (std::string nameProblem = fileOutputProblem(path); !nameProblem.empty())
            return refuseOutput(tool, path, nameProblem);
    }
    return std::nullopt;
}

} // namespace tk::tools
