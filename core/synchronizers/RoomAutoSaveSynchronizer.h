#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model/room/IRoomEditListener.h"
#include "core/platform/IClock.h"
#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IDragState;
class IRoomSaver;
class Room;

// Keeps the room on disk in step with the editor: every edit of what
// room.json holds (the room's revision, which counts the edits of every
// saved setting of the room and its gestures, the gesture list and the
// samples) is written through the saver once the edits pause for
// kQuietDelay, and at the latest kLongestDelay after the first edit that is
// not on disk yet, however many follow it: a steady stream of edits (a
// mouse wheel on a knob) is saved while it goes on. So a crash loses at most
// about the last second of edits, and the saver's clean-up after each write
// keeps the folder a whole room.
//
// - Nothing is written while a drag is in progress (a mouse button is held):
//   the save waits for its end, and is due then at once if it waited long
//   enough.
// - Nothing is written without an edit: a room that was written by someone
//   else meanwhile (a host's state call, the room editor) or only opened
//   (with or without repairs) is left to them.
// - Opening another room (the identifier changes) drops a pending save: the
//   room just opened is the one on disk, and the room left was written by
//   whoever switched (the loaders' callers save first).
// - The saver decides whether a save is due at all (no room, or a room
//   another instance holds, is never written); a save that fails is tried
//   again every kRetryDelay until one succeeds.
//
// Times come from the clock's now(), checked on its ticks, so a busy message
// thread that delays the ticks does not stretch the delays.
//
// [message thread] The saver and the room are borrowed and must outlive
// this synchronizer; the clock and the drag state are owned.
class RoomAutoSaveSynchronizer final : public ISynchronizer,
                                       public IValue<std::optional<std::string>>::Listener,
                                       public IClock::Listener,
                                       public IRoomEditListener {
public:
    static constexpr std::chrono::milliseconds kQuietDelay{500};
    static constexpr std::chrono::milliseconds kLongestDelay{800};
    static constexpr std::chrono::milliseconds kRetryDelay{5000};

    RoomAutoSaveSynchronizer(IRoomSaver& saver, Room& room, std::unique_ptr<IClock> clock,
                             std::unique_ptr<IDragState> drag);
    ~RoomAutoSaveSynchronizer() override;

    RoomAutoSaveSynchronizer(const RoomAutoSaveSynchronizer&) = delete;
    RoomAutoSaveSynchronizer& operator=(const RoomAutoSaveSynchronizer&) = delete;

    void valueChanged(std::optional<std::string> roomUuid) override;
    void tick() override;
    // An edit wakes the clock, which then ticks until its save.
    void roomEdited() override;
    // While a save is pending, or an edit was made since the last look.
    bool needsTicks() const override;

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Notes an edit made since the last look, at `now`.
    void noteEdits(TimePoint now);
    bool isDue(TimePoint now) const;

    IRoomSaver& saver_;
    Room& room_;
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<IDragState> drag_;
    // The room's revision at the last look.
    std::uint64_t seenRevision_;
    // When the first edit not on disk yet was seen; none when no save is
    // pending.
    std::optional<TimePoint> pendingSince_;
    TimePoint lastEdit_{};
    // After a failed save: not before then.
    std::optional<TimePoint> retryAt_;
};

} // namespace tk::qel::core
