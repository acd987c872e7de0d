#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/IAppDataDirectory.h"

namespace tk::qel {

// The room store on disk. The root is $XDG_DATA_HOME/Talvik/QEL (an unset,
// empty or relative XDG_DATA_HOME counts as ~/.local/share), worked out anew
// on every call and never created by merely computing it. A room is the
// root's folder named by its identifier, holding "room.json" and the sound
// folders "samples", "dry" and "binauralized".
//
// Every identifier and file name must be one plain path component (not empty,
// not "." or "..", no '/', '\\' or NUL) in well-formed UTF-8, and the path
// built from it must name exactly that child of its folder: any other name is
// refused (false, no value, an empty list or an empty path) before the disk
// is touched, so no byte string can reach outside its folder. Source paths
// must be absolute and well-formed UTF-8.
// Files are replaced through a temporary file beside them, so a failed write
// or copy leaves the previous file as it was.
//
// Any number of instances see the same files and share one process-wide
// record of the room files' content (recordFileContent); each keeps only why
// its own last write failed. Called on the message thread and on the host's
// thread during a state save; takes no lock but the record's own, held for
// one lookup or update.
class AppDataDirectoryAdapter final : public core::IAppDataDirectory {
public:
    bool isPresent() override;
    bool createSubdirectory(const std::string& uuid) override;
    bool deleteSubdirectory(const std::string& uuid) override;
    // False when the source is not a folder or the target path exists;
    // otherwise a recursive copy (no copy-on-write clone on this platform),
    // which stops at the first file that cannot be copied and leaves the
    // partial target behind for the caller to handle.
    bool copySubdirectory(const std::string& sourceUuid, const std::string& targetUuid) override;
    std::vector<std::string> listSubdirectories() override;
    // Writes the text as UTF-8 without byte-order mark, every LF not preceded
    // by CR written as CR LF; false when the room folder does not exist or
    // the file exists and this process may not write it (a read-only file is
    // never replaced).
    bool writeFile(const std::string& uuid, const std::string& fileName,
                   const std::string& text) override;
    // The file's bytes as they are (a UTF-8 byte-order mark skipped, UTF-16
    // with a byte-order mark converted to UTF-8); no value when the path is
    // missing, is a folder, or cannot be opened or read. A file longer than
    // core::kMaxRoomJsonBytes is read only to one byte past that bound: no
    // reader takes longer text, and a hostile file cannot fill the memory.
    std::optional<std::string> readFile(const std::string& uuid,
                                        const std::string& fileName) override;
    std::optional<std::string> readFileStart(const std::string& uuid, const std::string& fileName,
                                             std::size_t maxBytes) override;
    bool deleteFile(const std::string& uuid, const std::string& fileName) override;
    // The fault of the last writeFile or copyFileAside: from the file's own
    // read-only mode, or from the errno of the step that failed.
    core::WriteFault getWriteFault() const override { return writeFault_; }
    // Fingerprints (length and a 64-bit hash) of the text, by the file's
    // path, shared by every instance in the process.
    void recordFileContent(const std::string& uuid, const std::string& fileName,
                           const std::string& text) override;
    bool isRecordedFileContent(const std::string& uuid, const std::string& fileName,
                               const std::string& text) override;
    // Copies through a new file created exclusively, so an existing copy is
    // never replaced, even by another process; a copy that fails part-way is
    // removed.
    bool copyFileAside(const std::string& uuid, const std::string& fileName,
                       const std::string& copyName) override;
    bool copySampleFile(const std::string& uuid, const std::string& sourcePath,
                        const std::string& fileName) override;
    bool deleteSampleFile(const std::string& uuid, const std::string& fileName) override;
    std::string getSampleFilePath(const std::string& uuid, const std::string& fileName) override;
    std::string getDryFilePath(const std::string& uuid, const std::string& fileName) override;
    bool copyDryFile(const std::string& uuid, const std::string& sourcePath,
                     const std::string& fileName) override;
    bool deleteDryFile(const std::string& uuid, const std::string& fileName) override;
    // One atomic rename that never replaces a file (a file system that cannot
    // rename so links the new name and removes the old).
    bool renameSampleFile(const std::string& uuid, const std::string& from,
                          const std::string& to) override;
    bool renameDryFile(const std::string& uuid, const std::string& from,
                       const std::string& to) override;
    std::string getBinauralizedFilePath(const std::string& uuid,
                                        const std::string& fileName) override;
    bool deleteBinauralizedFile(const std::string& uuid, const std::string& fileName) override;
    std::vector<std::string> listBinauralizedFiles(const std::string& uuid) override;
    std::vector<std::string> listSampleFiles(const std::string& uuid) override;
    std::vector<std::string> listDryFiles(const std::string& uuid) override;
    // Only files named as replaceFileThroughTemporary names its temporary
    // files, only those no writer holds locked, and never through a link in
    // place of one of the room's folders.
    void removeStaleTemporaryFiles(const std::string& uuid) override;

private:
    core::WriteFault writeFault_ = core::WriteFault::None;
};

} // namespace tk::qel
