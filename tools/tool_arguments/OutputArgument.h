#pragma once

#include <optional>
#include <string>

namespace tk::tools {

// The arguments of a command-line tool of ours, checked before it sets
// anything up. A tool of one output calls
//
//   if (const auto status = checkOutputArgument(argc, argv, "<output.png>", "Paints ..."))
//       return *status;
//
// and one of several operands checkArguments with its usage (one form a line
// where there are several, each after the program's name) and their count.
//
// `--help` (or `-h`) as the only argument prints the usage and `purpose` to
// standard output and ends the tool successfully. Another count of
// arguments is refused, then any argument that starts with '-': it is an
// option the tool does not know, not a file to write (a file of such a name
// is reached as ./-name); then an empty one. Refusals print the
// reason and the usage to standard error and end the tool with status 2.
//
// Returns the status to end the tool with, or nothing when the arguments
// are the operands to use.
std::optional<int> checkArguments(int argc, const char* const* argv, const char* usage,
                                  int operandCount, const char* purpose);
std::optional<int> checkOutputArgument(int argc, const char* const* argv, const char* operand,
                                       const char* purpose);

// Prints "<name>: <reason>" and the usage to standard error, as the
// refusals above do; returns their status, 2. For a tool's own checks of its
// operands.
int refuseArguments(int argc, const char* const* argv, const char* usage,
                    const std::string& reason);

// The program's own name, without the folder it was started from.
const char* programName(int argc, const char* const* argv);

} // namespace tk::tools
