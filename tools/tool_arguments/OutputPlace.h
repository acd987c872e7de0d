#pragma once

#include <optional>
#include <string>

namespace tk::tools {

// Where a tool of ours writes, checked before it does any work, so that a
// name it cannot write is refused at once with the reason, and nothing but a
// regular file is ever replaced by a file (see OutputFile, which writes).

// Why the file `path` cannot be written: it exists and is not a regular
// file (replaceProblem), or the folder it would go in does not exist or is
// not a folder; empty when nothing stands in the way (the write itself may
// still fail: see OutputFile).
std::string fileOutputProblem(const std::string& path);

// Why what is at `path` must not be replaced by a file: "it is a folder",
// "it is a symbolic link", "it is a device", a FIFO or a socket; empty when
// nothing is there or a regular file is.
std::string replaceProblem(const std::string& path);

// Why files cannot be written into the folder `path`: it exists and is not
// a folder, or it does not exist and cannot be made in its parent (which
// does not exist or is not a folder); empty when nothing stands in the way.
std::string folderOutputProblem(const std::string& path);

// The names of files that start with `prefix` (a folder and the start of a
// name, "out/sheet-"): why they cannot be written, as fileOutputProblem.
std::string prefixOutputProblem(const std::string& prefix);

// The system's words for an errno value ("Permission denied").
std::string systemReason(int error);

// Prints "<tool>: cannot write <path>: <reason>" to standard error and
// returns the status a tool ends with when it cannot write: 1.
int refuseOutput(const char* tool, const std::string& path, const std::string& reason);

// What a tool of one output writes: the file named, files into the folder
// named, or files whose names start with the argument.
enum class OutputKind { File, Folder, Prefix };

// The whole check of a tool of one output, first thing in main():
// checkOutputArgument, then the place, as the problem functions above judge
// it for `kind` (refused with refuseOutput). The status to end the tool
// with, or nothing when argv[1] can be written.
std::optional<int> checkOutput(int argc, const char* const* argv, const char* operand,
                               const char* purpose, OutputKind kind);

} // namespace tk::tools
