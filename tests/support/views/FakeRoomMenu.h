#pragma once

#include <string>
#include <vector>

#include "core/presenters/header/IRoomMenu.h"
#include "support/FakeListeners.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeRoomMenuState {
    std::vector<std::vector<core::RoomEntry>> roomLists; // every setRooms, in order
    std::vector<bool> roomOpenCalls;                     // every setRoomOpen, in order
    FakeListeners<core::IRoomMenu::Listener> listeners;
    bool destroyed = false;

    // The user opens the menu: every listener hears aboutToShow before it
    // shows the last list given.
    void open() {
        listeners.notify([](auto& listener) { listener.aboutToShow(); });
    }
    // The user picks a room.
    void pick(const std::string& uuid) {
        listeners.notify([&uuid](auto& listener) { listener.roomSelected(uuid); });
    }
};

// setRooms and setRoomOpen record and report nothing.
class FakeRoomMenu : public core::IRoomMenu, public FakeView<FakeRoomMenuState> {
public:
    void setRooms(const std::vector<core::RoomEntry>& rooms) override {
        s().roomLists.push_back(rooms);
    }
    void setRoomOpen(bool open) override { s().roomOpenCalls.push_back(open); }
    void addListener(Listener* listener) override { s().listeners.add(listener); }
    void removeListener(Listener* listener) override { s().listeners.remove(listener); }
};

} // namespace tk::qel::test
