#pragma once

#include <string>

namespace tk::qel::core {

// A claim on a room identifier, exclusive across every instance in every
// process. One object holds at most one identifier; destruction releases.
// [message thread]
class IRoomLock {
public:
    virtual ~IRoomLock() = default;
    // Releases whatever this object holds, then claims the identifier; false
    // when any instance (this process or another) already holds it.
    virtual bool acquire(const std::string& roomUuid) = 0;
    // Gives up the held identifier; nothing when none is held.
    virtual void release() = 0;
    // After an acquire that gave false: why the claim could not be made when
    // no other instance holds the room (the lock itself cannot be made), for
    // the user; empty when another instance holds it, and after a success.
    virtual std::string getFailure() const { return {}; }
};

} // namespace tk::qel::core
