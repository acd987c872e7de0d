/*
 * Turns a button and a combo box into the room menu interface: the last room list and the open
 * flag are stored, and a change to either rebuilds the whole menu from both. Clicks and choices on
 * the widgets come back as listener calls. Item ids encode positions in rooms_, so list and menu
 * must change together, as setRooms makes them do.
 */
#include "plugin/ui/header/RoomMenuAdapter.h"

#include <cstddef>

#include "plugin/ui/adapters/Utf8.h"

namespace tk::qel {

RoomMenuAdapter::RoomMenuAdapter(juce::Button& button, juce::ComboBox& box)
    : button_(button)
    , box_(box) {
    subscriptions_.add<juce::Button::Listener>(button_, this);
    subscriptions_.add<juce::ComboBox::Listener>(box_, this);
}

void RoomMenuAdapter::setRooms(const std::vector<core::RoomEntry>& rooms) {
    rooms_ = rooms;
    rebuild();
}

void RoomMenuAdapter::setRoomOpen(bool open) {
    roomOpen_ = open;
    rebuild();
}

void RoomMenuAdapter::rebuild() {
    box_.clear(juce::dontSendNotification);
    juce::PopupMenu* menu = box_.getRootMenu();
    menu->addItem(kNewRoomId, "New Room");
    juce::PopupMenu open;
    for (std::size_t i = 0; i < rooms_.size(); ++i)
        open.addItem(kFirstRoomId + static_cast<int>(i), fromUtf8(rooms_[i].name));
    menu->addSubMenu("Open Room", open);
    menu->addItem(kEditRoomId, "Edit Room", roomOpen_);
    menu->addItem(kDeleteRoomId, "Delete Room", roomOpen_);
}

void RoomMenuAdapter::addListener(core::IRoomMenu::Listener* listener) {
    listeners_.add(listener);
}

void RoomMenuAdapter::removeListener(core::IRoomMenu::Listener* listener) {
    listeners_.remove(listener);
}

void RoomMenuAdapter::buttonClicked(juce::Button*) {
    // A listener may destroy this adapter (and the widgets) while it is told.
    const juce::Component::SafePointer<juce::ComboBox> box(&box_);
    listeners_.notify([](core::IRoomMenu::Listener& listener) { listener.aboutToShow(); });
    if (box != nullptr)
        box->showPopup();
}

void RoomMenuAdapter::comboBoxChanged(juce::ComboBox*) {
    const int id = box_.getSelectedId();
    // Leaves out the commands and also id 0, which means that nothing is selected.
    if (id < kFirstRoomId)
        return;
    // Undoes the numbering of rebuild: id 102 is the room at index 2.
    const auto index = static_cast<std::size_t>(id - kFirstRoomId);
    if (index >= rooms_.size())
        return;
    // A copy, since a listener may cause setRooms to replace rooms_ while the uuid is still being
    // passed round.
    const std::string uuid = rooms_[index].uuid;
    listeners_.notify(
        [&uuid](core::IRoomMenu::Listener& listener) { listener.roomSelected(uuid); });
}

} // namespace tk::qel
