/*
 * Checks a tool's command line and prints its usage or a refusal. checkArguments tries help first,
 * then the count, then each operand, and sends failures through refuseArguments, which prints to
 * standard error and supplies status 2. Help yields a status of 0, which is still a value, so
 * callers must test whether the optional is filled, not what it holds.
 */
#include "tools/tool_arguments/OutputArgument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace tk::tools {

namespace {

// The usage, each form after "Usage: name" or its indentation.
void printUsage(std::FILE* out, const char* name, const char* usage) {
    const std::string forms(usage);
    std::size_t start = 0;
    // For "a\nb" start goes 0, 2, 4 and stops past the size of 3. Without a further newline, find
    // returns npos and min turns it into the end of the text.
    for (bool first = true; start <= forms.size(); first = false) {
        const std::size_t end = std::min(forms.find('\n', start), forms.size());
        std::fprintf(out, "%s %s %s\n", first ? "Usage:" : "      ", name,
                     forms.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// Counts outside 0 to 5 have no word here and read "more".
const char* countWord(int count) {
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five"};
    return count >= 0 && count <= 5 ? kWords[count] : "more";
}

} // namespace

// Falls back to "tool" because argv[0] may be absent or empty.
const char* programName(int argc, const char* const* argv) {
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0')
        return "tool";
    const char* slash = std::strrchr(argv[0], '/');
    return slash != nullptr ? slash + 1 : argv[0];
}

std::optional<int> checkArguments(int argc, const char* const* argv, const char* usage,
                                  int operandCount, const char* purpose) {
    const char* name = programName(argc, argv);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout, name, usage);
        std::printf("%s\n", purpose);
        return 0;
    }
    const auto refuse = [&](const std::string& reason) {
        return refuseArguments(argc, argv, usage, reason);
    };
    // argc also counts the program's name.
    if (argc != operandCount + 1)
        return refuse(std::string("expects exactly ") + countWord(operandCount) + " argument" +
                      (operandCount == 1 ? "" : "s"));
    // Reading the first character is fine for an empty argument too: it is the terminating zero,
    // left for the next loop to refuse.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-')
            return refuse(std::string("unknown option ") + argv[i] +
                          "; nothing written (for a file of that name, write ./" + argv[i] + ")");
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '\0')
            return refuse(operandCount == 1 ? "the output name is empty" : "an argument is empty");
    return std::nullopt;
}

int refuseArguments(int argc, const char* const* argv, const char* usage,
                    const std::string& reason) {
    const char* name = programName(argc, argv);
    std::fprintf(stderr, "%s: %s\n", name, reason.c_str());
    printUsage(stderr, name, usage);
    return 2;
}

std::optional<int> checkOutputArgument(int argc, const char* const* argv, const char* operand,
                                       const char* purpose) {
    return checkArguments(argc, argv, operand, 1, purpose);
}

} // namespace tk::tools
