/*
 * Gives a room to one adapter at a time, within this process and between processes. acquire()
 * first reserves the uuid in a process-wide set, then takes a file lock in the data folder; if the
 * second step fails, the first is undone. release(), which the destructor also runs, gives both
 * back. The registry's lock is held just while the set changes, not during file work.
 */
#include "plugin/platform/RoomLockAdapter.h"

#include <unistd.h>

#include "core/storage/PlainFileName.h"
#include "plugin/platform/DataFolder.h"

namespace tk::qel {
namespace {

constexpr const char* kLocksFolder = "locks";
// Room "ab" is locked by "locks/ab.lock"; its legacy file is "QEL-ab".
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kLegacyLockPrefix = "QEL-";

// The lock of a room in the data folder's "locks" folder, made if missing;
// none, with the reason, when the folder cannot be made.
std::unique_ptr<NamedFileLock> lockOf(const std::string& roomUuid, std::string& failure) {
    const auto data = dataFolder();
    if (!data) {
        failure = "there is no data folder to keep room locks in";
        return nullptr;
    }
    const juce::File folder = data->getChildFile(kLocksFolder);
    // createDirectory() also makes missing parent folders; its Result converts to false on
    // failure.
    if (!folder.isDirectory() && !folder.createDirectory()) {
        failure = "the lock folder " + folder.getFullPathName().toStdString() + " cannot be made" +
                  (folder.existsAsFile() ? " (a file has its name)" : "");
        return nullptr;
    }
    return std::make_unique<NamedFileLock>(folder.getFullPathName().toStdString(),
                                           roomUuid + kLockSuffix);
}

// The lock file earlier versions kept in the temporary folder.
void removeLegacyLockFile(const std::string& roomUuid) {
    const juce::File temporary = juce::File::getSpecialLocation(juce::File::tempDirectory);
    const juce::String path = temporary.getFullPathName() + juce::File::getSeparatorString() +
                              juce::String::fromUTF8((kLegacyLockPrefix + roomUuid).c_str());
    ::unlink(path.toRawUTF8());
}

} // namespace

juce::CriticalSection& RoomLockAdapter::registryLock() {
    // A function-local static is built once, on first use, even when several threads arrive
    // together.
    static juce::CriticalSection registry;
    return registry;
}

std::set<std::string>& RoomLockAdapter::activeRooms() {
    static std::set<std::string> rooms;
    return rooms;
}

RoomLockAdapter::~RoomLockAdapter() {
    release();
}

bool RoomLockAdapter::acquire(const std::string& roomUuid) {
    // An adapter holds one room at most: the former one is given up even if the new one is then
    // refused.
    release();
    failure_.clear();
    if (!core::isPlainFileName(roomUuid))
        return false;
    {
        const juce::ScopedLock scope(registryLock());
        // insert() reports false for a uuid already present, so a second adapter here is refused
        // before any file is touched.
        if (!activeRooms().insert(roomUuid).second)
            return false;
    }
    auto named = lockOf(roomUuid, failure_);
    if (named == nullptr || !named->isHeld()) {
        // Stays empty when another holder simply has the lock.
        if (named != nullptr)
            failure_ = named->getFailure();
        const juce::ScopedLock scope(registryLock());
        activeRooms().erase(roomUuid);
        return false;
    }
    lock_ = std::move(named);
    roomId_ = roomUuid;
    removeLegacyLockFile(roomUuid);
    return true;
}

void RoomLockAdapter::release() {
    if (lock_ == nullptr)
        return;
    // The file lock goes first: once the uuid leaves the set, another adapter may try for the file
    // at once.
    lock_.reset();
    {
        const juce::ScopedLock scope(registryLock());
        activeRooms().erase(roomId_);
    }
    roomId_.clear();
}

} // namespace tk::qel
