#pragma once

#include <optional>

namespace tk::tools {

// The one argument of a picture tool: where it writes. A tool calls this
// first, before it sets anything up:
//
//   if (const auto status = checkOutputArgument(argc, argv, "<output.png>", "Paints ..."))
//       return *status;
//
// `--help` (or `-h`) prints the usage line and `purpose` to standard output
// and ends the tool successfully. Any other argument that starts with '-' is
// refused: it is an option the tool does not know, not a file to write (a
// file of such a name is reached as ./-name). A missing or second argument
// is refused too. Refusals print the reason and the usage line to standard
// error and end the tool with status 2.
//
// Returns the status to end the tool with, or nothing when argv[1] is the
// output to write.
std::optional<int> checkOutputArgument(int argc, const char* const* argv, const char* operand,
                                       const char* purpose);

} // namespace tk::tools
