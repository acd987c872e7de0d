#pragma once

#include <string>
#include <vector>

#include "core/storage/RoomEntry.h"

namespace tk::qel::core {

// The header's room menu. [message thread] setRooms and setRoomOpen report
// nothing. addListener ignores null and a listener already registered;
// removeListener forgets one.
class IRoomMenu {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The user opens the menu; called before it is shown, so the list
        // can be refreshed.
        virtual void aboutToShow() = 0;
        // The identifier of the room the user picked.
        virtual void roomSelected(const std::string& uuid) = 0;
    };

    virtual ~IRoomMenu() = default;
    // Replaces the rooms offered, in the given order.
    virtual void setRooms(const std::vector<RoomEntry>& rooms) = 0;
    // Whether a room is open: the commands that act on the open room (Edit
    // Room, Delete Room) are offered only while one is. Open at first.
    virtual void setRoomOpen(bool open) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
