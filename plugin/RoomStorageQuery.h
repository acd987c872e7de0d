#pragma once

namespace tk::qel {

// What an instance knows is wrong with its room on disk, as bits.
enum RoomStorageFault : unsigned {
    // The session names a room this instance could not open (its folder is
    // missing or its room.json does not read); the session keeps naming it.
    kRoomNotOpened = 1u << 0,
    // The last write of the open room's room.json failed (full or read-only
    // disk, a file that must not be overwritten): edits since the last good
    // write are not on disk. Retried on every state request.
    kRoomSaveFailed = 1u << 1,
    // An offline render went ahead without a render the room needs (one
    // failed, or none progressed for a long time): the output lacks those
    // gestures. Cleared when the host prepares the instance again.
    kRenderUnfinished = 1u << 2,
};

// A query an instance answers about its room on disk, for whatever shows the
// user (and for a test host, through the VST3 component's queryInterface
// under kInterfaceId). The object lives as long as the instance and is not
// reference-counted. [any thread]
class IRoomStorageQuery {
public:
    static constexpr char kInterfaceId[16] = {'Q', 'E', 'L', ' ', 'r', 'o', 'o', 'm',
                                              ' ', 's', 't', 'o', 'r', 'a', 'g', 'e'};

    // The faults as RoomStorageFault bits; 0 when all is well.
    virtual unsigned getRoomStorageFaults() const noexcept = 0;

protected:
    IRoomStorageQuery() = default;
    ~IRoomStorageQuery() = default;
    IRoomStorageQuery(const IRoomStorageQuery&) = default;
    IRoomStorageQuery& operator=(const IRoomStorageQuery&) = default;
};

} // namespace tk::qel
