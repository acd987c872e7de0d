/*
 * Turns edits into delayed saves by polling a revision counter. An edit wakes the clock; each tick
 * compares the room's revision with the last one seen, notes the times of the first and latest
 * edit, and saves once a delay has run out. While pendingSince_ is empty nothing is saved, and
 * isDue must not be called.
 */
#include "core/synchronizers/RoomAutoSaveSynchronizer.h"

#include <utility>

#include "core/model/room/Room.h"
#include "core/platform/IDragState.h"
#include "core/storage/IRoomSaver.h"

namespace tk::qel::core {

RoomAutoSaveSynchronizer::RoomAutoSaveSynchronizer(IRoomSaver& saver, Room& room,
                                                   std::unique_ptr<IClock> clock,
                                                   std::unique_ptr<IDragState> drag)
    : saver_(saver)
    , room_(room)
    , clock_(std::move(clock))
    , drag_(std::move(drag))
    , seenRevision_(room.getRevision()) {
    room_.getUuidValue().addListener(this);
    room_.addEditListener(this);
    clock_->addListener(this);
}

RoomAutoSaveSynchronizer::~RoomAutoSaveSynchronizer() {
    clock_->removeListener(this);
    room_.removeEditListener(this);
    room_.getUuidValue().removeListener(this);
}

void RoomAutoSaveSynchronizer::roomEdited() {
    clock_->wake();
}

void RoomAutoSaveSynchronizer::valueChanged(std::optional<std::string>) {
    // Taking the current revision as seen keeps changes made up to here from counting as edits of
    // the new room.
    seenRevision_ = room_.getRevision();
    pendingSince_.reset();
    retryAt_.reset();
}

void RoomAutoSaveSynchronizer::noteEdits(TimePoint now) {
    const std::uint64_t revision = room_.getRevision();
    if (revision == seenRevision_)
        return;
    seenRevision_ = revision;
    lastEdit_ = now;
    if (!pendingSince_)
        pendingSince_ = now;
}

bool RoomAutoSaveSynchronizer::isDue(TimePoint now) const {
    // A failed save overrides both delays, so new edits do not bring the next try forward. Without
    // one, edits seen every 100 ms from 0 keep restarting the quiet delay, and the save is due at
    // 800 ms.
    if (retryAt_)
        return now >= *retryAt_;
    return now - lastEdit_ >= kQuietDelay || now - *pendingSince_ >= kLongestDelay;
}

bool RoomAutoSaveSynchronizer::needsTicks() const {
    return pendingSince_.has_value() || room_.getRevision() != seenRevision_;
}

void RoomAutoSaveSynchronizer::tick() {
    const TimePoint now = clock_->now();
    noteEdits(now);
    if (pendingSince_ && !room_.hasUnsavedChanges()) {
        // Written meanwhile by another path.
        pendingSince_.reset();
        retryAt_.reset();
    }
    if (!pendingSince_ || drag_->isDragInProgress() || !isDue(now))
        return;
    // With no room open the pending edit is dropped without a save.
    if (!room_.getUuidValue().get() || saver_.save()) {
        pendingSince_.reset();
        retryAt_.reset();
    } else {
        retryAt_ = now + kRetryDelay;
    }
}

} // namespace tk::qel::core
