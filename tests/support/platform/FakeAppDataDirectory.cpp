/*
 * Maps room and file names to paths under the root and carries the operations out on the shared
 * FakeFileSystem. Operations that change or read a file check their names first, then the injected
 * failures, and only then act, so a refused call leaves the files as they were. The sample, dry
 * and binauralized methods are thin wrappers that hand a failure key and a folder name to
 * copyInto, deleteIn, renameIn or pathIn. The State is shared with the test, which can change it
 * between calls, while the write fault is kept in the fake itself.
 */
#include "support/platform/FakeAppDataDirectory.h"

#include <utility>

#include "core/storage/PlainFileName.h"

namespace tk::qel::test {
namespace {

bool plain(const std::string& name) {
    return core::isPlainFileName(name);
}

// Looks back in the input, not the output, so an existing CR LF pair is kept and not doubled:
// "a\nb\r\n" becomes "a\r\nb\r\n". A CR without an LF passes through unchanged. The i == 0 test
// keeps a leading line break from reading before the start.
std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

// The State is allocated on its own, so a pointer taken through state() stays valid after the fake
// is gone. The root folder is not created here.
FakeAppDataDirectory::FakeAppDataDirectory(std::shared_ptr<FakeFileSystem> fileSystem,
                                           std::string root)
    : fileSystem_(std::move(fileSystem))
    , root_(std::move(root))
    , state_(std::make_shared<State>()) {}

// Visible to a test only through a State pointer it took earlier.
FakeAppDataDirectory::~FakeAppDataDirectory() {
    state_->destroyed = true;
}

std::string FakeAppDataDirectory::roomFolder(const std::string& roomUuid) const {
    return joinPath(root_, roomUuid);
}

// The match is on the exact string, so a key that no method passes has no effect. The set is read
// on each call, so removing a key makes the operation work again.
bool FakeAppDataDirectory::fails(const char* operation) const {
    return state_->failingOperations.count(operation) != 0;
}

bool FakeAppDataDirectory::isPresent() {
    return fileSystem_->isFolder(root_);
}

// A file already at that path is a refusal, but an existing folder is not: the call still returns
// true.
bool FakeAppDataDirectory::createSubdirectory(const std::string& name) {
    if (!plain(name) || fails("createSubdirectory") || fileSystem_->isFile(roomFolder(name)))
        return false;
    fileSystem_->makeFolders(roomFolder(name));
    return true;
}

bool FakeAppDataDirectory::deleteSubdirectory(const std::string& name) {
    if (!plain(name) || fails("deleteSubdirectory"))
        return false;
    fileSystem_->removeTree(roomFolder(name));
    return true;
}

// A single key covers the whole copy, and the outcome of copyTree is passed on as it is.
bool FakeAppDataDirectory::copySubdirectory(const std::string& source, const std::string& target) {
    if (!plain(source) || !plain(target) || fails("copySubdirectory"))
        return false;
    return fileSystem_->copyTree(roomFolder(source), roomFolder(target));
}

// Consults no failure key, so a listing cannot be made to fail through the State.
std::vector<std::string> FakeAppDataDirectory::listSubdirectories() {
    return fileSystem_->folderNames(root_);
}

bool FakeAppDataDirectory::writeFile(const std::string& roomUuid, const std::string& fileName,
                                     const std::string& text) {
    // Set before the checks so that each early return leaves the configured fault behind, whatever
    // the cause: with the default State, a missing room folder also reports DiskFull. Only
    // reaching the end resets it to None.
    writeFault_ = state_->writeFault;
    if (!plain(roomUuid) || !plain(fileName) || fails("writeFile") ||
        !fileSystem_->isFolder(roomFolder(roomUuid)))
        return false;
    const std::string path = joinPath(roomFolder(roomUuid), fileName);
    if (fileSystem_->isFolder(path))
        return false;
    fileSystem_->writeText(path, withCrLf(text));
    // The record holds the converted text, the same as the file. After writing "a\n",
    // isRecordedFileContent is true for "a\r\n" and false for "a\n".
    fileSystem_->recordedContent[path] = withCrLf(text);
    writeFault_ = core::WriteFault::None;
    return true;
}

bool FakeAppDataDirectory::deleteFile(const std::string& roomUuid, const std::string& fileName) {
    if (!plain(roomUuid) || !plain(fileName) || fails("deleteFile"))
        return false;
    fileSystem_->removeFile(joinPath(roomFolder(roomUuid), fileName));
    return true;
}

// Stores the text without converting line breaks, so pass it exactly as it stands in the file. An
// unsafe name is ignored silently, since there is no result to report it.
void FakeAppDataDirectory::recordFileContent(const std::string& roomUuid,
                                             const std::string& fileName, const std::string& text) {
    if (plain(roomUuid) && plain(fileName))
        fileSystem_->recordedContent[joinPath(roomFolder(roomUuid), fileName)] = text;
}

bool FakeAppDataDirectory::isRecordedFileContent(const std::string& roomUuid,
                                                 const std::string& fileName,
                                                 const std::string& text) {
    const auto it = fileSystem_->recordedContent.find(joinPath(roomFolder(roomUuid), fileName));
    // A file with no record counts as matching; false therefore means that a record exists and
    // differs.
    return it == fileSystem_->recordedContent.end() || it->second == text;
}

std::optional<std::string> FakeAppDataDirectory::readFile(const std::string& roomUuid,
                                                          const std::string& fileName) {
    if (!plain(roomUuid) || !plain(fileName) || fails("readFile"))
        return std::nullopt;
    const FakeFile* file = fileSystem_->file(joinPath(roomFolder(roomUuid), fileName));
    if (file == nullptr)
        return std::nullopt;
    return file->text;
}

// Goes through readFile, so the key "readFile" makes this fail as well; it has no key of its own.
// The cut is by bytes and may split a line break: "a\r\n" with a limit of 2 gives "a\r". Shorter
// text comes back whole.
std::optional<std::string> FakeAppDataDirectory::readFileStart(const std::string& roomUuid,
                                                               const std::string& fileName,
                                                               std::size_t maxBytes) {
    auto text = readFile(roomUuid, fileName);
    if (text && text->size() > maxBytes)
        text->resize(maxBytes);
    return text;
}

bool FakeAppDataDirectory::copyFileAside(const std::string& roomUuid, const std::string& fileName,
                                         const std::string& copyName) {
    // Same order as in writeFile: the fault stands until the copy has succeeded.
    writeFault_ = state_->writeFault;
    if (!plain(roomUuid) || !plain(fileName) || !plain(copyName) || fails("copyFileAside"))
        return false;
    const std::string target = joinPath(roomFolder(roomUuid), copyName);
    // An existing file or folder is never overwritten, so the caller has to choose a free name.
    if (fileSystem_->file(target) != nullptr || fileSystem_->isFolder(target))
        return false;
    if (!fileSystem_->copyFile(joinPath(roomFolder(roomUuid), fileName), target))
        return false;
    writeFault_ = core::WriteFault::None;
    return true;
}

// The folder is made before the copy is tried, so it can remain after a copy that failed, for
// instance from a missing source. The write fault is not touched: getWriteFault still describes
// the last writeFile or copyFileAside.
bool FakeAppDataDirectory::copyInto(const char* operation, const std::string& folder,
                                    const std::string& roomUuid, const std::string& sourcePath,
                                    const std::string& fileName) {
    if (!plain(roomUuid) || !plain(fileName) || fails(operation))
        return false;
    const std::string target = joinPath(roomFolder(roomUuid), folder);
    fileSystem_->makeFolders(target);
    return fileSystem_->copyFile(sourcePath, joinPath(target, fileName));
}

// The result of the removal is not looked at, so false means only an unsafe name or an injected
// failure.
bool FakeAppDataDirectory::deleteIn(const char* operation, const std::string& folder,
                                    const std::string& roomUuid, const std::string& fileName) {
    if (!plain(roomUuid) || !plain(fileName) || fails(operation))
        return false;
    fileSystem_->removeFile(joinPath(joinPath(roomFolder(roomUuid), folder), fileName));
    return true;
}

// Renames by copying and then removing the source, in that order, so a failed copy leaves the
// source in place. An existing target is refused, which also makes renaming a file to its own name
// return false.
bool FakeAppDataDirectory::renameIn(const char* operation, const std::string& folder,
                                    const std::string& roomUuid, const std::string& from,
                                    const std::string& to) {
    if (!plain(roomUuid) || !plain(from) || !plain(to) || fails(operation))
        return false;
    const std::string parent = joinPath(roomFolder(roomUuid), folder);
    const std::string source = joinPath(parent, from);
    const std::string target = joinPath(parent, to);
    if (!fileSystem_->isFile(source) || fileSystem_->exists(target) ||
        !fileSystem_->copyFile(source, target))
        return false;
    fileSystem_->removeFile(source);
    return true;
}

// The first string is the key looked up in failingOperations, so it must stay equal to the
// method's name for tests that inject failures by it.
bool FakeAppDataDirectory::renameSampleFile(const std::string& roomUuid, const std::string& from,
                                            const std::string& to) {
    return renameIn("renameSampleFile", "samples", roomUuid, from, to);
}

bool FakeAppDataDirectory::renameDryFile(const std::string& roomUuid, const std::string& from,
                                         const std::string& to) {
    return renameIn("renameDryFile", "dry", roomUuid, from, to);
}

// Makes the folder so that the caller can write to the returned path at once. The file itself need
// not exist, and its absence is not reported.
std::string FakeAppDataDirectory::pathIn(const char* operation, const std::string& folder,
                                         const std::string& roomUuid, const std::string& fileName) {
    if (!plain(roomUuid) || !plain(fileName) || fails(operation))
        return {};
    const std::string target = joinPath(roomFolder(roomUuid), folder);
    fileSystem_->makeFolders(target);
    return joinPath(target, fileName);
}

bool FakeAppDataDirectory::copySampleFile(const std::string& roomUuid,
                                          const std::string& sourcePath,
                                          const std::string& fileName) {
    return copyInto("copySampleFile", "samples", roomUuid, sourcePath, fileName);
}

bool FakeAppDataDirectory::deleteSampleFile(const std::string& roomUuid,
                                            const std::string& fileName) {
    return deleteIn("deleteSampleFile", "samples", roomUuid, fileName);
}

std::string FakeAppDataDirectory::getSampleFilePath(const std::string& roomUuid,
                                                    const std::string& fileName) {
    return pathIn("getSampleFilePath", "samples", roomUuid, fileName);
}

std::string FakeAppDataDirectory::getDryFilePath(const std::string& roomUuid,
                                                 const std::string& fileName) {
    return pathIn("getDryFilePath", "dry", roomUuid, fileName);
}

bool FakeAppDataDirectory::copyDryFile(const std::string& roomUuid, const std::string& sourcePath,
                                       const std::string& fileName) {
    return copyInto("copyDryFile", "dry", roomUuid, sourcePath, fileName);
}

bool FakeAppDataDirectory::deleteDryFile(const std::string& roomUuid, const std::string& fileName) {
    return deleteIn("deleteDryFile", "dry", roomUuid, fileName);
}

std::string FakeAppDataDirectory::getBinauralizedFilePath(const std::string& roomUuid,
                                                          const std::string& fileName) {
    return pathIn("getBinauralizedFilePath", "binauralized", roomUuid, fileName);
}

bool FakeAppDataDirectory::deleteBinauralizedFile(const std::string& roomUuid,
                                                  const std::string& fileName) {
    return deleteIn("deleteBinauralizedFile", "binauralized", roomUuid, fileName);
}

// Unlike getBinauralizedFilePath, this does not create the folder. An unsafe room name gives an
// empty list, which the caller cannot tell from a room without files.
std::vector<std::string> FakeAppDataDirectory::listBinauralizedFiles(const std::string& roomUuid) {
    if (!plain(roomUuid))
        return {};
    return fileSystem_->fileNames(joinPath(roomFolder(roomUuid), "binauralized"));
}

std::vector<std::string> FakeAppDataDirectory::listSampleFiles(const std::string& roomUuid) {
    if (!plain(roomUuid))
        return {};
    return fileSystem_->fileNames(joinPath(roomFolder(roomUuid), "samples"));
}

std::vector<std::string> FakeAppDataDirectory::listDryFiles(const std::string& roomUuid) {
    if (!plain(roomUuid))
        return {};
    return fileSystem_->fileNames(joinPath(roomFolder(roomUuid), "dry"));
}

// Deletes nothing and records the name unchecked, so unsafe names and repeated calls show up in
// the list too.
void FakeAppDataDirectory::removeStaleTemporaryFiles(const std::string& roomUuid) {
    state_->cleanedRooms.push_back(roomUuid);
}

} // namespace tk::qel::test
