#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/model/gesture/IGestureCollection.h"
#include "core/model/gesture/SubscribedGestures.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Room;

// Follows the keys of a room's gestures for the views that show which keys are
// taken: calls `changed` after every change of the gesture list and after
// every key change of any gesture, never at construction. Registers with the
// room and with every gesture's key in its constructor (and with each gesture
// the list gains); unregisters from all of them in its destructor, so its
// owner declares it after everything `changed` reads. [message thread]
class GestureKeysWatch final : private IGestureCollection::Listener, private IValue<int>::Listener {
public:
    GestureKeysWatch(Room& room, std::function<void()> changed);
    ~GestureKeysWatch() override;
    GestureKeysWatch(const GestureKeysWatch&) = delete;
    GestureKeysWatch& operator=(const GestureKeysWatch&) = delete;

private:
    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(int key) override;

    Room& room_;
    std::function<void()> changed_;
    SubscribedGestures subscribed_;
};

} // namespace tk::qel::core
