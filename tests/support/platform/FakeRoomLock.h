#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/platform/IRoomLock.h"

namespace tk::qel::test {

// The identifiers claimed across every simulated instance. Locks made over
// one registry exclude each other; a test simulates a room claimed by another
// process by adding its identifier to `claimed` directly.
struct FakeRoomLockRegistry {
    std::set<std::string> claimed;
    // While set, no lock can be made at all: every acquire fails with this
    // cause (no free inode, a file where the lock folder belongs).
    std::string failure;
};

// IRoomLock over a shared FakeRoomLockRegistry, with the adapter's rules:
// acquire first releases what this lock holds, then claims the identifier
// unless it is claimed already; destruction releases.
class FakeRoomLock : public core::IRoomLock {
public:
    struct State {
        std::optional<std::string> held;
        std::vector<std::string> acquired; // every acquire call, in order
        int releaseCount = 0; // release calls, including those made by acquire and destruction
        bool destroyed = false;
    };

    explicit FakeRoomLock(
        std::shared_ptr<FakeRoomLockRegistry> registry = std::make_shared<FakeRoomLockRegistry>());
    ~FakeRoomLock() override;

    std::shared_ptr<State> state() const { return state_; }
    std::shared_ptr<FakeRoomLockRegistry> registry() const { return registry_; }

    bool acquire(const std::string& roomUuid) override;
    void release() override;
    std::string getFailure() const override { return failure_; }

private:
    std::string failure_;
    std::shared_ptr<FakeRoomLockRegistry> registry_;
    std::shared_ptr<State> state_;
};

} // namespace tk::qel::test
