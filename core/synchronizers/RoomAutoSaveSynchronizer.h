#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/model/IGestureCollection.h"
#include "core/platform/IClock.h"
#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class Gesture;
class IDragState;
class IRoomSaver;
class Room;

// Keeps the room on disk in step with the editor: every change of the open
// room's own values, of its gesture list or of any value of any gesture
// (everything room.json holds) starts a short delay on the clock, and when
// it has run out without a further change the room is written through the
// saver. So a crash loses at most the last half second of edits, and the
// saver's clean-up after each write keeps the folder a whole room.
//
// - Nothing is written while a drag is in progress: the delay waits for its
//   end, when the finished edit arrives.
// - Opening another room (the identifier changes) drops a pending save: the
//   room just opened is the one on disk, and the room left was written by
//   whoever switched (the loaders' callers save first).
// - The saver decides whether a save is due at all (no room, or a room
//   another instance holds, is never written); a save that fails is tried
//   again after a longer delay until one succeeds or the room changes again.
//
// Message thread only. The saver and the room are borrowed and must outlive
// this synchronizer; the clock and the drag state are owned.
class RoomAutoSaveSynchronizer final : public ISynchronizer,
                                       public IGestureCollection::Listener,
                                       public IValue<std::optional<std::string>>::Listener,
                                       public IClock::Listener {
public:
    // 16 ms ticks: about half a second after the last change, and five
    // seconds between tries of a save that failed.
    static constexpr int kSaveDelayTicks = 30;
    static constexpr int kRetryDelayTicks = 300;

    RoomAutoSaveSynchronizer(IRoomSaver& saver, Room& room, std::unique_ptr<IClock> clock,
                             std::unique_ptr<IDragState> drag);
    ~RoomAutoSaveSynchronizer() override;

    RoomAutoSaveSynchronizer(const RoomAutoSaveSynchronizer&) = delete;
    RoomAutoSaveSynchronizer& operator=(const RoomAutoSaveSynchronizer&) = delete;

    void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) override;
    void valueChanged(std::optional<std::string> roomUuid) override;
    void tick() override;
    // While a save is due or to be tried again.
    bool needsTicks() const override { return ticksToSave_ >= 0; }

private:
    // Hears one kind of value and reports any change as a change of the room.
    template <typename T>
    class ChangeHook final : public IValue<T>::Listener {
    public:
        explicit ChangeHook(RoomAutoSaveSynchronizer& owner)
            : owner_(owner) {}
        void valueChanged(T) override { owner_.roomChanged(); }

    private:
        RoomAutoSaveSynchronizer& owner_;
    };

    // Registers (or, with `add` false, removes) the hooks on every value of
    // the room or of one gesture.
    void followRoom(bool add);
    void followGesture(Gesture& gesture, bool add);
    template <typename T>
    static void follow(IValue<T>& value, ChangeHook<T>& hook, bool add);
    void roomChanged();

    IRoomSaver& saver_;
    Room& room_;
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<IDragState> drag_;
    ChangeHook<float> numbers_{*this};
    ChangeHook<int> keys_{*this};
    ChangeHook<bool> flags_{*this};
    ChangeHook<std::string> texts_{*this};
    ChangeHook<std::vector<TrajectoryNode>> trajectories_{*this};
    ChangeHook<std::vector<MotionNode>> motions_{*this};
    ChangeHook<std::vector<WidthNode>> widths_{*this};
    // The gestures whose values the hooks are registered on.
    std::vector<Gesture*> followed_;
    // Ticks until the pending save; none pending below zero.
    int ticksToSave_ = -1;
};

} // namespace tk::qel::core
