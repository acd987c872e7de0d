#include "plugin/ui/editor/NoRoomComponent.h"

namespace tk::qel {

namespace {

constexpr const char* kMessage =
    "Nothing can be edited until a room is open. Open the room menu with the room button at "
    "the top right, then choose a room under Open Room, or make one with New Room.";

} // namespace

NoRoomComponent::NoRoomComponent()
    : NoticeCover(kTitle, kMessage) {}

} // namespace tk::qel
