#pragma once

#include <memory>
#include <set>
#include <string>

#include <juce_core/juce_core.h>

#include "core/platform/IRoomLock.h"
#include "plugin/platform/storage/NamedFileLock.h"

namespace tk::qel {

// Claims a room against every other instance. The claim follows the room
// folder's real place: the data folder's entry for the identifier is
// resolved through every symbolic link, and the claim is kept beside the
// folder that really holds the room, so a room reached through a link from
// another data folder is one room with one claim. The instances of this
// process claim through a process-wide set of claimed real room folders,
// those of other processes through the lock file <real folder name> + ".lock"
// in the "locks" folder beside the real room folder (NamedFileLock): every
// process that reaches the room sees its lock, whatever its data and
// temporary folders. (Unlinked rooms keep their lock where it always was:
// identifier + ".lock" in the data folder's "locks" folder.) Both are taken
// in that order, only tried and never waited for, and given back in reverse.
// Holding a room also removes the temporary-folder lock file "QEL-" +
// identifier that earlier versions left behind.
//
// acquire and release run on the message thread of each instance; the set is
// shared by all instances of the process under one process-wide lock, held
// only for each insert or erase.
class RoomLockAdapter final : public core::IRoomLock {
public:
    RoomLockAdapter() = default;
    // Gives back the claim held, if any.
    ~RoomLockAdapter() override;

    RoomLockAdapter(const RoomLockAdapter&) = delete;
    RoomLockAdapter& operator=(const RoomLockAdapter&) = delete;

    // Gives up any claim held first, in every case; then true when this
    // adapter now holds `roomUuid`, false when another instance, in this
    // process or another, holds it, or the named lock cannot be made (then
    // getFailure says why).
    bool acquire(const std::string& roomUuid) override;
    // Gives up the claim held (its lock file is removed); nothing without one.
    void release() override;
    std::string getFailure() const override { return failure_; }

private:
    static juce::CriticalSection& registryLock();
    static std::set<std::string>& activeRooms();

    std::unique_ptr<NamedFileLock> lock_; // present only while a claim is held
    std::string claim_;                   // the real room folder held; empty without one
    std::string failure_;                 // why the last acquire could not lock
};

} // namespace tk::qel
