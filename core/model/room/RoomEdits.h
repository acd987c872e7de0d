#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/model/gesture/IGestureCollection.h"
#include "core/model/gesture/SubscribedGestures.h"
#include "core/model/room/IRoomEditListener.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Room;

// Counts the edits of everything a room's room.json holds: every saved
// setting of the room and of each of its gestures (as kRoomSettings and
// kGestureSettings declare them, so a new setting is counted without a word
// here), the gesture list, and the samples (which the room reports, the pool
// sending no notifications). The count only grows; a change and its undo are
// two edits.
//
// [message thread] Registers in its constructor with the room's values,
// its gesture collection and every gesture's values, and unregisters in its
// destructor: the room declares it after everything it listens to.
class RoomEdits final : private IGestureCollection::Listener {
public:
    explicit RoomEdits(Room& room);
    ~RoomEdits() override;

    RoomEdits(const RoomEdits&) = delete;
    RoomEdits& operator=(const RoomEdits&) = delete;

    std::uint64_t count() const { return count_; }
    // An edit the values do not announce.
    void note();

    // Null and an already registered listener are ignored; a listener must
    // not add or remove listeners from roomEdited().
    void addListener(IRoomEditListener* listener);
    void removeListener(IRoomEditListener* listener);

private:
    // Hears one kind of value and counts every change as an edit.
    template <typename T>
    class Hook final : public IValue<T>::Listener {
    public:
        explicit Hook(RoomEdits& owner)
            : owner_(owner) {}
        void valueChanged(T) override { owner_.note(); }

    private:
        RoomEdits& owner_;
    };

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    // Registers (or, with `add` false, removes) a hook on every saved value
    // of the room, or of one gesture.
    void followRoom(bool add);
    void followGesture(Gesture& gesture, bool add);
    template <typename Owner, typename Table>
    void follow(Owner& owner, const Table& settings, bool add);

    Room& room_;
    std::uint64_t count_ = 0;
    std::vector<IRoomEditListener*> listeners_;
    // One hook per kind of value a setting may have: a setting of a new kind
    // does not compile until it has its hook here.
    std::tuple<Hook<float>, Hook<int>, Hook<bool>, Hook<std::string>,
               Hook<std::vector<TrajectoryNode>>, Hook<std::vector<MotionNode>>,
               Hook<std::vector<WidthNode>>>
        hooks_{Hook<float>(*this),
               Hook<int>(*this),
               Hook<bool>(*this),
               Hook<std::string>(*this),
               Hook<std::vector<TrajectoryNode>>(*this),
               Hook<std::vector<MotionNode>>(*this),
               Hook<std::vector<WidthNode>>(*this)};
    SubscribedGestures gestures_;
};

} // namespace tk::qel::core
