/*
 * Claims room identifiers in a registry shared between locks and records in each lock's own state
 * what was asked of it.
 */
#include "support/platform/FakeRoomLock.h"

#include <utility>

namespace tk::qel::test {

FakeRoomLock::FakeRoomLock(std::shared_ptr<FakeRoomLockRegistry> registry)
    : registry_(std::move(registry))
    , state_(std::make_shared<State>()) {}

FakeRoomLock::~FakeRoomLock() {
    release();
    state_->destroyed = true;
}

bool FakeRoomLock::acquire(const std::string& roomUuid) {
    state_->acquired.push_back(roomUuid);
    // Comes before the checks, so even a failed acquire gives up the room held until now, and the
    // same room can be acquired again.
    release();
    failure_ = registry_->failure;
    if (!failure_.empty())
        return false;
    // On a refusal held stays empty, so release() does not erase the other holder's claim.
    if (!registry_->claimed.insert(roomUuid).second)
        return false;
    state_->held = roomUuid;
    return true;
}

void FakeRoomLock::release() {
    ++state_->releaseCount;
    if (!state_->held)
        return;
    registry_->claimed.erase(*state_->held);
    state_->held.reset();
}

} // namespace tk::qel::test
