#pragma once

#include <memory>
#include <set>
#include <string>

#include <juce_core/juce_core.h>

#include "core/platform/IRoomLock.h"
#include "plugin/platform/NamedFileLock.h"

namespace tk::qel {

// Claims a room against every other instance: the instances of this process
// through a process-wide set of claimed identifiers, those of other processes
// through the lock file identifier + ".lock" in the "locks" folder of the
// data folder the rooms live in (NamedFileLock), so every process that sees
// the room sees its lock, whatever its temporary folder. Both are taken in
// that order, only tried and never waited for, and given back in reverse.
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
    std::string roomId_;                  // the claim held; empty without one
    std::string failure_;                 // why the last acquire could not lock
};

} // namespace tk::qel
