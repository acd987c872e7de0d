#pragma once

#include <filesystem>
#include <string>

namespace tk::qel::fuzz {

// A private folder for the fuzz targets of one process, made on first use
// under $QEL_TEST_TMP (or the system's temporary folder) and removed at exit.
// XDG_DATA_HOME and TMPDIR point into it from then on, so the room store the
// plug-in code finds is sandbox()/data/Talvik/QEL.
const std::filesystem::path& sandbox();
std::filesystem::path storeRoot();

// The whole content of a file; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// Prints the oracle that failed and aborts, which both libFuzzer and the test
// runner report.
[[noreturn]] void fail(const char* what);
inline void check(bool ok, const char* what) {
    if (!ok)
        fail(what);
}

} // namespace tk::qel::fuzz
