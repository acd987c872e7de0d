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

std::string fileOutputProblem(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error))
        return "it is a folder";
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
