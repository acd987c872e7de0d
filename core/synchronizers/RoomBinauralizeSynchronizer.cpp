/*
 * Matches a list of per-gesture synchronizers to the room's gesture list and turns their render
 * faults into one message. List changes go through reconcile, which drops and creates entries;
 * changes of the render-state table go through describeFaults, which rebuilds the message from
 * scratch. A list change rebuilds it too, since a failing gesture may have left or moved. A fault
 * also wakes the clock, whose ticks count down to the next retry.
 */
#include "core/synchronizers/RoomBinauralizeSynchronizer.h"

#include <algorithm>
#include <utility>

#include "core/factory/ISynchronizerFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IAudioEncoder.h"

namespace tk::qel::core {

RoomBinauralizeSynchronizer::RoomBinauralizeSynchronizer(
    std::unique_ptr<ISynchronizerFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
    std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
    IBinauralRenderQueue& queue, IBackgroundWork& background, Room& room,
    const IValue<bool>& roomInUse, GestureRenderStates& renderStates,
    IValue<std::string>& renderFault, std::unique_ptr<IClock> retryClock)
    : factory_(std::move(factory))
    , directory_(std::move(directory))
    , decoder_(std::move(decoder))
    , encoder_(std::move(encoder))
    , queue_(queue)
    , background_(background)
    , room_(room)
    , roomInUse_(roomInUse)
    , renderStates_(renderStates)
    , renderFault_(renderFault)
    , retryClock_(std::move(retryClock)) {
    room_.addListener(this);
    renderStates_.addListener(this);
    retryClock_->addListener(this);
    // The gestures already in the room are taken up by hand, without waiting for a change of the
    // list.
    reconcile(room_.getGestures());
    describeFaults();
}

// Unregistering first keeps table changes made while the entries go from calling back into this
// object. Entries are popped one by one because a vector's own destruction does not promise
// last-to-first order.
RoomBinauralizeSynchronizer::~RoomBinauralizeSynchronizer() {
    retryClock_->removeListener(this);
    renderStates_.removeListener(this);
    room_.removeListener(this);
    while (!entries_.empty())
        entries_.pop_back();
    renderFault_.set("");
}

void RoomBinauralizeSynchronizer::gesturesChanged(
    const std::vector<std::unique_ptr<Gesture>>& gestures) {
    reconcile(gestures);
    describeFaults();
}

void RoomBinauralizeSynchronizer::renderStatesChanged() {
    describeFaults();
    if (renderStates_.hasFaults())
        retryClock_->wake();
}

bool RoomBinauralizeSynchronizer::needsTicks() const {
    return renderStates_.hasFaults();
}

void RoomBinauralizeSynchronizer::tick() {
    // A tick without faults restarts the countdown, so a fault that appears later waits the full
    // time for its first retry.
    if (!renderStates_.hasFaults()) {
        ticksToRetry_ = kRetryTicks;
        return;
    }
    // The count drops before the test, so the 300th tick retries: 300 ticks of 16 ms are 4.8
    // seconds.
    if (--ticksToRetry_ > 0)
        return;
    ticksToRetry_ = kRetryTicks;
    // By index over the gestures failing now: a retry may change the table
    // (and so the faults) but not the list of entries.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!renderStates_.getFault(entries_[i].gesture).empty())
            entries_[i].synchronizer->retry();
}

void RoomBinauralizeSynchronizer::describeFaults() {
    std::string first;
    std::size_t failing = 0;
    for (const auto& gesture : room_.getGestures()) {
        const std::string fault = renderStates_.getFault(gesture.get());
        if (fault.empty())
            continue;
        // The counter's old value is 0 just once, so the first fault's sentence stays. Three
        // failing gestures give that sentence plus "The renders of 2 other gestures failed too."
        if (failing++ == 0)
            first = fault;
    }
    if (failing == 0) {
        renderFault_.set("");
        return;
    }
    std::string others;
    if (failing == 2)
        others = " The render of one other gesture failed too.";
    else if (failing > 2)
        others = " The renders of " + std::to_string(failing - 1) + " other gestures failed too.";
    renderFault_.set(first + others + " QEL tries again by itself every few seconds.");
}

void RoomBinauralizeSynchronizer::reconcile(const std::vector<std::unique_ptr<Gesture>>& gestures) {
    const auto inList = [&gestures](const Gesture* gesture) {
        return std::any_of(
            gestures.begin(), gestures.end(),
            [gesture](const std::unique_ptr<Gesture>& listed) { return listed.get() == gesture; });
    };
    const auto hasEntry = [this](const Gesture* gesture) {
        return std::any_of(entries_.begin(), entries_.end(),
                           [gesture](const Entry& entry) { return entry.gesture == gesture; });
    };
    // Erasing an entry destroys its synchronizer, so the jobs of departed gestures are cancelled
    // before new synchronizers are created below.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&inList](const Entry& entry) { return !inList(entry.gesture); }),
                   entries_.end());
    for (const auto& gesture : gestures) {
        if (hasEntry(gesture.get()))
            continue;
        // New entries go to the end, so after an insertion in the middle of the gesture list
        // entries_ no longer follows room order; describeFaults walks the room's gestures and is
        // not affected.
        entries_.push_back({gesture.get(), factory_->createGestureBinauralizeSynchronizer(
                                               *gesture, room_, *directory_, decoder_, *encoder_,
                                               queue_, background_, roomInUse_, renderStates_)});
    }
}

} // namespace tk::qel::core
