#pragma once

#include "plugin/ui/editor/NoticeCover.h"

namespace tk::qel {

// The cover over the editor's views while no room is open: everything below
// the header veiled, so nothing is edited into a room that exists only in
// memory, and a card that points to the room menu. The header stays in
// reach, so that a room can be opened or made. [message thread]
class NoRoomComponent : public NoticeCover {
public:
    NoRoomComponent();
};

} // namespace tk::qel
