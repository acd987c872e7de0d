/*
 * Hands the action to a Continue or Cancel confirmation by move and never calls it here, so
 * leaving depends on the confirmation alone.
 */
#include "core/views/UnsavedRoomQuestion.h"

#include <utility>

#include "core/views/IConfirmation.h"

namespace tk::qel::core {

void askToLeaveUnsavedRoom(IConfirmation& confirmation, std::function<void()> leave) {
    confirmation.confirm("ROOM NOT SAVED",
                         "The open room could not be saved. If you continue, the changes made "
                         "since it was last saved are lost.",
                         "Continue", "Cancel", std::move(leave));
}

} // namespace tk::qel::core
