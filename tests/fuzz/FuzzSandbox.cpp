/*
 * Gives the fuzz targets one temporary folder per process and the helpers to read, write and fail
 * in it. The first call of sandbox() makes the tree and points the environment at it, later calls
 * return the same path, and an exit handler removes it.
 */
#include "fuzz/FuzzSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tk::qel::fuzz {
namespace {

std::filesystem::path makeSandbox() {
    const char* runnerFolder = std::getenv("QEL_TEST_TMP");
    // A relative path would depend on the working directory, so it is passed over. The fallback
    // consults TMPDIR and therefore has to run before that variable is set below.
    std::filesystem::path parent = runnerFolder != nullptr && runnerFolder[0] == '/'
                                       ? std::filesystem::path(runnerFolder)
                                       : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(parent);
    // mkdtemp replaces the X characters in place, so this must be a writable string; afterwards it
    // holds the path of the new folder.
    std::string pattern = (parent / "qel-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        fail("cannot make the fuzz sandbox");
    const std::filesystem::path folder(pattern);
    std::filesystem::create_directories(folder / "data" / "Talvik" / "QEL");
    std::filesystem::create_directories(folder / "tmp");
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    return folder;
}

void removeSandbox() {
    std::error_code ignored;
    // The handler is registered after the path is constructed, so this call only returns it and
    // makes no new folder.
    std::filesystem::remove_all(sandbox(), ignored);
}

} // namespace

const std::filesystem::path& sandbox() {
    static const std::filesystem::path folder = makeSandbox();
    // Registered only once the path is constructed, so that it runs before
    // the path's destructor: exit handlers and static destructors run in the
    // reverse order of their registration and construction.
    [[maybe_unused]] static const int cleanup = std::atexit(removeSandbox);
    return folder;
}

// Has to name the same folder that makeSandbox() creates.
std::filesystem::path storeRoot() {
    return sandbox() / "data" / "Talvik" / "QEL";
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open too, since writing to such a stream leaves it failed.
    if (!out)
        fail("cannot write a sandbox file");
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz oracle failed: %s\n", what);
    std::fflush(stderr);
    // Exit handlers do not run on abort, so the sandbox and the files of the failing input stay on
    // disk.
    std::abort();
}

} // namespace tk::qel::fuzz
