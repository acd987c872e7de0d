#include "plugin/platform/storage/RoomLockAdapter.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include <unistd.h>

#include "core/storage/PlainFileName.h"
#include "plugin/platform/storage/DataFolder.h"

namespace tk::qel {
namespace {

constexpr const char* kLocksFolder = "locks";
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kLegacyLockPrefix = "QEL-";

// The path with every link and "." or ".." resolved; none when some part of
// it does not exist.
std::optional<std::string> realPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return std::nullopt;
    return std::string(resolved);
}

// Where a room's claim is kept: the folder that really holds the room folder
// and the room folder's name there, found by resolving every link on the way
// (a room folder may be a link into another data folder, or the data folder
// itself reached through a link). Every process that reaches the room,
// through whichever data folder, finds the same lock "locks/<name>.lock"
// beside it. A room folder that does not exist (yet) is named as the data
// folder names it, in the data folder's real place.
struct ClaimPlace {
    std::string folder; // holds the room folder
    std::string name;   // the room folder's own name
    std::string path() const { return folder + "/" + name; }
};

ClaimPlace claimPlaceOf(const juce::File& data, const std::string& roomUuid) {
    const std::string named = data.getFullPathName().toStdString() + "/" + roomUuid;
    if (const auto room = realPath(named)) {
        const auto slash = room->find_last_of('/');
        if (slash != std::string::npos && slash + 1 < room->size())
            return ClaimPlace{slash == 0 ? std::string("/") : room->substr(0, slash),
                              room->substr(slash + 1)};
    }
    const auto folder = realPath(data.getFullPathName().toStdString());
    return ClaimPlace{folder ? *folder : data.getFullPathName().toStdString(), roomUuid};
}

// The lock of a room in the "locks" folder beside its real folder, made if
// missing; none, with the reason, when the folder cannot be made.
std::unique_ptr<NamedFileLock> lockOf(const ClaimPlace& place, std::string& failure) {
    const juce::File folder =
        juce::File(juce::String::fromUTF8(place.folder.c_str())).getChildFile(kLocksFolder);
    if (!folder.isDirectory() && !folder.createDirectory()) {
        failure = "the lock folder " + folder.getFullPathName().toStdString() + " cannot be made" +
                  (folder.existsAsFile() ? " (a file has its name)" : "");
        return nullptr;
    }
    return std::make_unique<NamedFileLock>(folder.getFullPathName().toStdString(),
                                           place.name + kLockSuffix);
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
    release();
    failure_.clear();
    if (!core::isPlainFileName(roomUuid))
        return false;
    const auto data = dataFolder();
    if (!data) {
        failure_ = "there is no data folder to keep room locks in";
        return false;
    }
    const ClaimPlace place = claimPlaceOf(*data, roomUuid);
    // Instances of this process claim the room folder itself too, so two
    // names of one folder are one claim here as well.
    const std::string claim = place.path();
    {
        const juce::ScopedLock scope(registryLock());
        if (!activeRooms().insert(claim).second)
            return false;
    }
    auto named = lockOf(place, failure_);
    if (named == nullptr || !named->isHeld()) {
        if (named != nullptr)
            failure_ = named->getFailure();
        const juce::ScopedLock scope(registryLock());
        activeRooms().erase(claim);
        return false;
    }
    lock_ = std::move(named);
    claim_ = claim;
    removeLegacyLockFile(roomUuid);
    return true;
}

void RoomLockAdapter::release() {
    if (lock_ == nullptr)
        return;
    lock_.reset();
    {
        const juce::ScopedLock scope(registryLock());
        activeRooms().erase(claim_);
    }
    claim_.clear();
}

} // namespace tk::qel
