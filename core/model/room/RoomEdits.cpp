/*
 * Turns the notifications of the room's values and of its gesture list into one running edit
 * count. Construction hooks the saved room settings, then the gestures, then the collection
 * itself; each later list change moves the gesture hooks before it is counted. Registering and
 * unregistering share one walk over the settings tables, so both reach the same values.
 */
#include "core/model/room/RoomEdits.h"

#include <algorithm>

#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomSettings.h"

namespace tk::qel::core {

RoomEdits::RoomEdits(Room& room)
    : room_(room)
    , gestures_([this](Gesture& gesture) { followGesture(gesture, true); },
                [this](Gesture& gesture) { followGesture(gesture, false); }) {
    followRoom(true);
    gestures_.replace(room_.getGestures());
    room_.getGestureCollection().addListener(this);
}

RoomEdits::~RoomEdits() {
    // Undoes the constructor's steps in reverse. The hooks are members of this object, so none may
    // stay registered once it is gone.
    room_.getGestureCollection().removeListener(this);
    gestures_.clear();
    followRoom(false);
}

template <typename Owner, typename Table>
void RoomEdits::follow(Owner& owner, const Table& settings, bool add) {
    forEachSetting(settings, [this, &owner, add](const auto& setting) {
        if (!setting.use.saved)
            return;
        using Value = typename std::remove_cvref_t<decltype(setting)>::Value;
        // Picked by type, which works because each value type occurs once in the tuple: kRoomWidth
        // gets Hook<float>, kRoomName gets Hook<std::string>.
        auto& hook = std::get<Hook<Value>>(hooks_);
        if (add)
            setting.valueOf(owner).addListener(&hook);
        else
            setting.valueOf(owner).removeListener(&hook);
    });
}

void RoomEdits::followRoom(bool add) {
    follow(room_, kRoomSettings, add);
}

void RoomEdits::followGesture(Gesture& gesture, bool add) {
    follow(gesture, kGestureSettings, add);
}

void RoomEdits::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) {
    // The gestures that left the list still exist during this announcement.
    gestures_.replace(gestures);
    note();
}

void RoomEdits::note() {
    // Raised before the calls, so a listener that reads count() sees this edit included.
    ++count_;
    for (IRoomEditListener* listener : listeners_)
        listener->roomEdited();
}

void RoomEdits::addListener(IRoomEditListener* listener) {
    if (listener != nullptr &&
        std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void RoomEdits::removeListener(IRoomEditListener* listener) {
    std::erase(listeners_, listener);
}

} // namespace tk::qel::core
