#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/platform/IAppDataDirectory.h"
#include "support/platform/FakeFileSystem.h"

namespace tk::qel::test {

// IAppDataDirectory over a FakeFileSystem, keeping the adapter's contract:
// unsafe names (see core::isPlainFileName; the empty name included) fail,
// writeFile needs the room folder and writes line breaks as CR LF, the
// sample/dry/binauralized getters create their folder, deleting an absent
// file or folder succeeds. The record of file content is the file system's,
// so it is shared by every fake over it, as the adapter's is by the process.
//
// The fake is usually moved into the object under test; keep `state()` to
// inject failures and to see whether the fake was destroyed.
class FakeAppDataDirectory : public core::IAppDataDirectory {
public:
    struct State {
        // Names of operations that fail from now on ("writeFile",
        // "copySampleFile", ...); a failing getter returns the empty path.
        std::set<std::string> failingOperations;
        // What a failing writeFile or copyFileAside reports.
        core::WriteFault writeFault = core::WriteFault::DiskFull;
        // The rooms removeStaleTemporaryFiles was called for, in order.
        std::vector<std::string> cleanedRooms;
        bool destroyed = false;
    };

    static constexpr const char* defaultRoot = "/home/tester/.local/share/Talvik/QEL";

    explicit FakeAppDataDirectory(std::shared_ptr<FakeFileSystem> fileSystem,
                                  std::string root = defaultRoot);
    ~FakeAppDataDirectory() override;

    std::shared_ptr<State> state() const { return state_; }
    const std::string& root() const { return root_; }
    // root/roomUuid.
    std::string roomFolder(const std::string& roomUuid) const;

    bool isPresent() override;
    bool createSubdirectory(const std::string& name) override;
    bool deleteSubdirectory(const std::string& name) override;
    bool copySubdirectory(const std::string& source, const std::string& target) override;
    std::vector<std::string> listSubdirectories() override;
    bool writeFile(const std::string& roomUuid, const std::string& fileName,
                   const std::string& text) override;
    std::optional<std::string> readFile(const std::string& roomUuid,
                                        const std::string& fileName) override;
    std::optional<std::string> readFileStart(const std::string& roomUuid,
                                             const std::string& fileName,
                                             std::size_t maxBytes) override;
    bool deleteFile(const std::string& roomUuid, const std::string& fileName) override;
    core::WriteFault getWriteFault() const override { return writeFault_; }
    void recordFileContent(const std::string& roomUuid, const std::string& fileName,
                           const std::string& text) override;
    bool isRecordedFileContent(const std::string& roomUuid, const std::string& fileName,
                               const std::string& text) override;
    bool copyFileAside(const std::string& roomUuid, const std::string& fileName,
                       const std::string& copyName) override;
    bool copySampleFile(const std::string& roomUuid, const std::string& sourcePath,
                        const std::string& fileName) override;
    bool deleteSampleFile(const std::string& roomUuid, const std::string& fileName) override;
    std::string getSampleFilePath(const std::string& roomUuid,
                                  const std::string& fileName) override;
    std::string getDryFilePath(const std::string& roomUuid, const std::string& fileName) override;
    bool copyDryFile(const std::string& roomUuid, const std::string& sourcePath,
                     const std::string& fileName) override;
    bool deleteDryFile(const std::string& roomUuid, const std::string& fileName) override;
    std::string getBinauralizedFilePath(const std::string& roomUuid,
                                        const std::string& fileName) override;
    bool deleteBinauralizedFile(const std::string& roomUuid, const std::string& fileName) override;
    std::vector<std::string> listBinauralizedFiles(const std::string& roomUuid) override;
    bool renameSampleFile(const std::string& roomUuid, const std::string& from,
                          const std::string& to) override;
    bool renameDryFile(const std::string& roomUuid, const std::string& from,
                       const std::string& to) override;
    std::vector<std::string> listSampleFiles(const std::string& roomUuid) override;
    std::vector<std::string> listDryFiles(const std::string& roomUuid) override;
    void removeStaleTemporaryFiles(const std::string& roomUuid) override;

private:
    bool fails(const char* operation) const;
    bool copyInto(const char* operation, const std::string& folder, const std::string& roomUuid,
                  const std::string& sourcePath, const std::string& fileName);
    bool renameIn(const char* operation, const std::string& folder, const std::string& roomUuid,
                  const std::string& from, const std::string& to);
    bool deleteIn(const char* operation, const std::string& folder, const std::string& roomUuid,
                  const std::string& fileName);
    std::string pathIn(const char* operation, const std::string& folder,
                       const std::string& roomUuid, const std::string& fileName);

    std::shared_ptr<FakeFileSystem> fileSystem_;
    std::string root_;
    std::shared_ptr<State> state_;
    core::WriteFault writeFault_ = core::WriteFault::None;
};

} // namespace tk::qel::test
