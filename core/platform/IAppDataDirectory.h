#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/WriteFault.h"

namespace tk::qel::core {

// The application-data folder of the program ("Talvik/QEL" under the user's
// data folder) and the room folders in it, each named by its room identifier
// and holding room.json and the "samples", "dry" and "binauralized" folders.
// Every file operation takes the room identifier first. Names (identifiers,
// folder and file names) must be plain path components; an implementation
// refuses any other name, including the empty one, as a failure. Message
// thread.
class IAppDataDirectory {
public:
    virtual ~IAppDataDirectory() = default;
    // The root exists and is a folder.
    virtual bool isPresent() = 0;
    // Creates root/name with any missing parent; true when it exists afterwards.
    virtual bool createSubdirectory(const std::string& name) = 0;
    // Deletes root/name with everything in it; the result of that deletion.
    virtual bool deleteSubdirectory(const std::string& name) = 0;
    // Copies root/source to root/target; false when the source is not a
    // folder or the target already exists.
    virtual bool copySubdirectory(const std::string& source, const std::string& target) = 0;
    // The names of the root's sub-folders, one level; empty without a root.
    virtual std::vector<std::string> listSubdirectories() = 0;
    // Replaces root/roomUuid/fileName with the text (UTF-8, no byte-order
    // mark, CR LF line breaks); false when the room folder is missing or the
    // write fails.
    virtual bool writeFile(const std::string& roomUuid, const std::string& fileName,
                           const std::string& text) = 0;
    // The file's whole text; none when it does not exist or is a folder.
    virtual std::optional<std::string> readFile(const std::string& roomUuid,
                                                const std::string& fileName) = 0;
    // As readFile, cut after its first `maxBytes` bytes: a caller that takes
    // only short files reads one byte more than it takes and no further.
    virtual std::optional<std::string> readFileStart(const std::string& roomUuid,
                                                     const std::string& fileName,
                                                     std::size_t maxBytes) = 0;
    // Deletes root/roomUuid/fileName; true also when it did not exist.
    virtual bool deleteFile(const std::string& roomUuid, const std::string& fileName) = 0;
    // Why the last writeFile or copyFileAside through this object failed;
    // None after one that succeeded.
    virtual WriteFault getWriteFault() const = 0;
    // What this process knows a room file to hold, so that a change made
    // outside it can be told: every writeFile records the text it wrote (in
    // every instance), and recordFileContent records text that was read from
    // the file through readFile and taken as its state (a room opened from
    // it). The record lasts as long as the process.
    virtual void recordFileContent(const std::string& roomUuid, const std::string& fileName,
                                   const std::string& text) = 0;
    // Whether `text`, read from the file through readFile, is what the record
    // holds for it; true when this process has neither written nor recorded
    // the file.
    virtual bool isRecordedFileContent(const std::string& roomUuid, const std::string& fileName,
                                       const std::string& text) = 0;
    // Copies root/roomUuid/fileName byte for byte to root/roomUuid/copyName,
    // which must not exist yet: an existing file is never replaced. False
    // when the source is missing, the copy's name is taken or the copy cannot
    // be written whole (nothing of it is left then).
    virtual bool copyFileAside(const std::string& roomUuid, const std::string& fileName,
                               const std::string& copyName) = 0;
    // Copies the file at an absolute path to samples/fileName, creating
    // "samples" when missing (false when that fails). A copy whose work is
    // asked to stop (core/platform/WorkStopScope.h) gives up between blocks
    // and leaves nothing.
    virtual bool copySampleFile(const std::string& roomUuid, const std::string& sourcePath,
                                const std::string& fileName) = 0;
    // Deletes samples/fileName; true also when it did not exist.
    virtual bool deleteSampleFile(const std::string& roomUuid, const std::string& fileName) = 0;
    // The absolute path of samples/fileName, creating "samples" when missing
    // (the file itself is not touched).
    virtual std::string getSampleFilePath(const std::string& roomUuid,
                                          const std::string& fileName) = 0;
    // As getSampleFilePath, for the "dry" folder.
    virtual std::string getDryFilePath(const std::string& roomUuid,
                                       const std::string& fileName) = 0;
    // As copySampleFile, into "dry".
    virtual bool copyDryFile(const std::string& roomUuid, const std::string& sourcePath,
                             const std::string& fileName) = 0;
    // As deleteSampleFile, in "dry".
    virtual bool deleteDryFile(const std::string& roomUuid, const std::string& fileName) = 0;
    // As getSampleFilePath, for the "binauralized" folder.
    virtual std::string getBinauralizedFilePath(const std::string& roomUuid,
                                                const std::string& fileName) = 0;
    // Renames samples/from to samples/to, replacing nothing: false when
    // either name is unsafe, `from` is missing or `to` exists already.
    virtual bool renameSampleFile(const std::string& roomUuid, const std::string& from,
                                  const std::string& to) = 0;
    // As renameSampleFile, in "dry".
    virtual bool renameDryFile(const std::string& roomUuid, const std::string& from,
                               const std::string& to) = 0;
    // As deleteSampleFile, in "binauralized".
    virtual bool deleteBinauralizedFile(const std::string& roomUuid,
                                        const std::string& fileName) = 0;
    // The names of the plain files (one level) in the room's "binauralized"
    // folder; empty when it is missing.
    virtual std::vector<std::string> listBinauralizedFiles(const std::string& roomUuid) = 0;
    // As listBinauralizedFiles, for "samples" and for "dry".
    virtual std::vector<std::string> listSampleFiles(const std::string& roomUuid) = 0;
    virtual std::vector<std::string> listDryFiles(const std::string& roomUuid) = 0;
    // Removes the temporary files that a write into the room's folder or its
    // "samples", "dry" and "binauralized" folders left behind when its
    // process ended in the middle of it; never one that a live writer, in
    // this process or another, is still writing. The listings above never
    // name temporary files.
    virtual void removeStaleTemporaryFiles(const std::string& roomUuid) = 0;
};

} // namespace tk::qel::core
