/*
 * Turns a changed gesture list and a changed key into the same callback, which takes no arguments.
 */
#include "core/model/gesture/GestureKeysWatch.h"

#include <utility>

#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {

GestureKeysWatch::GestureKeysWatch(Room& room, std::function<void()> changed)
    : room_(room)
    , changed_(std::move(changed))
    , subscribed_([this](Gesture& gesture) { gesture.getKeyValue().addListener(this); },
                  [this](Gesture& gesture) { gesture.getKeyValue().removeListener(this); }) {
    room_.addListener(this);
    subscribed_.replace(room_.getGestures());
}

GestureKeysWatch::~GestureKeysWatch() {
    // Unregistering reaches into the gestures and the room, so both must still be alive here.
    subscribed_.clear();
    room_.removeListener(this);
}

void GestureKeysWatch::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) {
    // A removed gesture still exists during this call, so its key can be unsubscribed.
    subscribed_.replace(gestures);
    changed_();
}

void GestureKeysWatch::valueChanged(int) {
    changed_();
}

} // namespace tk::qel::core
