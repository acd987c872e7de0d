#pragma once

#include <string>

namespace tk::qel::core {

class INotice;

// The title of every refusal caused by another instance's claim on the open
// room.
inline constexpr const char* kRoomInUseTitle = "ROOM IN USE";

// Tells the user that an action was refused because another instance holds
// the open room: `refusal` says what could not be done, e.g. "its settings
// cannot be saved", and ends the sentence "This room is open in another
// instance, so ... here."
void tellRoomInUse(INotice& notice, const std::string& refusal);

} // namespace tk::qel::core
