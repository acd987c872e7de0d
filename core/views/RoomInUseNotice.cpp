/*
 * Completes the caller's sentence fragment and shows it under the shared title, by which
 * INotice::withdraw can take it down.
 */
#include "core/views/RoomInUseNotice.h"

#include "core/views/INotice.h"

namespace tk::qel::core {

void tellRoomInUse(INotice& notice, const std::string& refusal) {
    notice.notify(kRoomInUseTitle,
                  "This room is open in another instance, so " + refusal + " here.", "OK");
}

} // namespace tk::qel::core
