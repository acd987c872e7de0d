/*
 * Supplies only the wording of the cover shown while no room is open; layout, painting and showing
 * are all inherited from NoticeCover.
 */
#include "plugin/ui/editor/NoRoomComponent.h"

namespace tk::qel {

namespace {

constexpr const char* kNoRoomTitle = "NO ROOM OPEN";
constexpr const char* kNoRoomMessage =
    "Nothing can be edited until a room is open. Open the room menu with the room button at "
    "the top right, then choose a room under Open Room, or make one with New Room.";

} // namespace

NoRoomComponent::NoRoomComponent()
    : NoticeCover(kNoRoomTitle, kNoRoomMessage) {}

} // namespace tk::qel
