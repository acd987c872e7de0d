#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tk::tools {

// Where a tool of ours writes, checked before it does any work, so that a
// name it cannot write is refused at once with the reason, and nothing but a
// regular file is ever replaced by a file (see OutputFile, which writes).

// Why the file `path` cannot be written: it exists and is not a regular
// file (replaceProblem), the folder it would go in does not exist or is not
// a folder, no file can be made there (makeProblem), or the folder keeps
// others from replacing the file there; empty when nothing stands in the way
// (the write itself may still fail, on a full disk say: see OutputFile).
std::string fileOutputProblem(const std::string& path);

// Why what is at `path` must not be replaced by a file: "it is a folder",
// "it is a symbolic link", "it is a device", a FIFO or a socket; empty when
// nothing is there or a regular file is.
std::string replaceProblem(const std::string& path);

// Why no file can be made in the existing folder `folder` ("" is the current
// one): it cannot be written or searched, or it is on a read-only file
// system. Tried with a file that has no name and is gone when closed, as the
// writer makes them, so the check leaves nothing behind.
std::string makeProblem(const std::string& folder);

// Why files cannot be written into the folder `path`: it exists and is not
// a folder or no file can be made in it, or it does not exist and cannot be
// made in its parent (which does not exist, is not a folder or cannot be
// written); empty when nothing stands in the way.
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
// it for `kind` (refused with refuseOutput), then each file of `names` a
// folder or prefix tool will write there (the folder or prefix followed by
// the name), as fileOutputProblem judges it: a tool refuses before any work
// a name among many that it could not write, instead of failing after
// writing the others. The status to end the tool with, or nothing when
// argv[1] can be written.
std::optional<int> checkOutput(int argc, const char* const* argv, const char* operand,
                               const char* purpose, OutputKind kind,
                               const std::vector<std::string>& names = {});

} // namespace tk::tools
