#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tk::dsp::test {

// A fresh folder for one test, under $QEL_TEST_TMP when the test runner sets
// it (else the system's temporary folder), removed with its contents
// afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* runnerFolder = std::getenv("QEL_TEST_TMP");
        const std::filesystem::path parent = runnerFolder != nullptr && runnerFolder[0] == '/'
                                                 ? std::filesystem::path(runnerFolder)
                                                 : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(parent);
        std::string pattern = (parent / "dsp-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error(
                "mkdtemp failed", parent, std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace tk::dsp::test
