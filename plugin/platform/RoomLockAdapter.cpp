#include "plugin/platform/RoomLockAdapter.h"

namespace tk::qel {
namespace {

constexpr const char* kLockNamePrefix = "QEL-";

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
    {
        const juce::ScopedLock scope(registryLock());
        if (!activeRooms().insert(roomUuid).second)
            return false;
    }
    auto named = std::make_unique<NamedFileLock>(kLockNamePrefix + roomUuid);
    if (!named->isHeld()) {
        const juce::ScopedLock scope(registryLock());
        activeRooms().erase(roomUuid);
        return false;
    }
    lock = std::move(named);
    roomId = roomUuid;
    return true;
}

void RoomLockAdapter::release() {
    if (lock == nullptr)
        return;
    lock.reset();
    {
        const juce::ScopedLock scope(registryLock());
        activeRooms().erase(roomId);
    }
    roomId.clear();
}

} // namespace tk::qel
