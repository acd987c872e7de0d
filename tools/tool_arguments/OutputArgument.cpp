#include "tools/tool_arguments/OutputArgument.h"

#include <cstdio>
#include <cstring>

namespace tk::tools {

namespace {

// The program's own name, without the folder it was started from.
const char* programName(int argc, const char* const* argv) {
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0')
        return "tool";
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr ? slash + 1 : argv[0];
}

} // namespace

std::optional<int> checkOutputArgument(int argc, const char* const* argv, const char* operand,
                                       const char* purpose) {
    const char* name = programName(argc, argv);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Usage: %s %s\n%s\n", name, operand, purpose);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "%s: expects exactly one argument\nUsage: %s %s\n", name, name,
                     operand);
        return 2;
    }
    if (argv[1][0] == '-') {
        std::fprintf(stderr,
                     "%s: unknown option %s; nothing written (for an output of that name, "
                     "write ./%s)\nUsage: %s %s\n",
                     name, argv[1], argv[1], name, operand);
        return 2;
    }
    if (argv[1][0] == '\0') {
        std::fprintf(stderr, "%s: the output name is empty\nUsage: %s %s\n", name, name, operand);
        return 2;
    }
    return std::nullopt;
}

} // namespace tk::tools
