#pragma once

#include <string>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/presenters/header/IRoomMenu.h"
#include "core/storage/RoomEntry.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/adapters/AdapterListeners.h"

namespace tk::qel {

// The room menu as the room list presenter sees it: the header's room button
// opens the popup of a hidden combo box that holds the menu's items. The
// menu holds the commands "New Room" (id 1), "Edit Room" (3) and "Delete
// Room" (4), which the room editor's own adapters of the same box act on,
// and the sub-menu "Open Room" with one item per room (id 100 + its index in
// the list last given). Only a room item is reported here. While no room is
// open, "Edit Room" and "Delete Room" are greyed out.
//
// A click on the button first tells every listener `aboutToShow` (so the
// list is refreshed), then opens the popup. Both widgets are borrowed and
// outlive the adapter. [message thread]
class RoomMenuAdapter final : public core::IRoomMenu,
                              private juce::Button::Listener,
                              private juce::ComboBox::Listener {
public:
    static constexpr int kNewRoomId = 1;
    static constexpr int kEditRoomId = 3;
    static constexpr int kDeleteRoomId = 4;
    static constexpr int kFirstRoomId = 100;

    RoomMenuAdapter(juce::Button& button, juce::ComboBox& box);
    RoomMenuAdapter(const RoomMenuAdapter&) = delete;
    RoomMenuAdapter& operator=(const RoomMenuAdapter&) = delete;

    // Each clears the box without notification and builds the menu anew.
    void setRooms(const std::vector<core::RoomEntry>& rooms) override;
    void setRoomOpen(bool open) override;
    void addListener(core::IRoomMenu::Listener* listener) override;
    void removeListener(core::IRoomMenu::Listener* listener) override;

private:
    void rebuild();
    void buttonClicked(juce::Button*) override;
    void comboBoxChanged(juce::ComboBox*) override;

    juce::Button& button_;
    juce::ComboBox& box_;
    std::vector<core::RoomEntry> rooms_;
    bool roomOpen_ = true;
    AdapterListeners<core::IRoomMenu::Listener> listeners_;
    // Last, so that it unregisters before the listeners go.
    core::Subscriptions subscriptions_;
};

} // namespace tk::qel
