#pragma once

#include <functional>

namespace tk::qel::core {

class IConfirmation;

// Asks whether to leave the open room although writing its room.json just
// failed, which would drop the changes made since it was last written. The
// action (opening or creating the other room) runs only on "Continue".
void askToLeaveUnsavedRoom(IConfirmation& confirmation, std::function<void()> leave);

} // namespace tk::qel::core
