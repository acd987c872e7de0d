#include "tools/tool_arguments/OutputPlace.h"

#include "tools/tool_arguments/OutputArgument.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tk::tools {

namespace {

namespace fs = std::filesystem;

// Why nothing can be made in `folder` ("" stands for the current folder).
std::string parentProblem(fs::path folder) {
    if (folder.empty())
        folder = ".";
    std::error_code error;
    const auto status = fs::status(folder, error);
    if (!fs::exists(status))
        return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(status))
        return folder.string() + " is not a folder";
    return {};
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

std::string fileOutputProblem(const std::string& path) {
    if (std::string problem = replaceProblem(path); !problem.empty())
        return problem;
    return parentProblem(fs::path(path).parent_path());
}

std::string folderOutputProblem(const std::string& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (fs::exists(status))
        return fs::is_directory(status) ? std::string() : "it is not a folder";
    fs::path folder(path);
    if (!folder.has_filename()) // "out/" names the folder "out"
        folder = folder.parent_path();
    return parentProblem(folder.parent_path());
}

std::string prefixOutputProblem(const std::string& prefix) {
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
                               const char* purpose, OutputKind kind) {
    if (const auto status = checkOutputArgument(argc, argv, operand, purpose))
        return status;
    const std::string output = argv[1];
    const std::string problem = kind == OutputKind::File     ? fileOutputProblem(output)
                                : kind == OutputKind::Folder ? folderOutputProblem(output)
                                                             : prefixOutputProblem(output);
    if (problem.empty())
        return std::nullopt;
    return refuseOutput(programName(argc, argv), kind == OutputKind::Prefix ? output + "*" : output,
                        problem);
}

} // namespace tk::tools
