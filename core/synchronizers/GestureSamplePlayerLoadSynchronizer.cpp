/*
 * Carries a gesture's two clips to its player through one path: a notification or a tick ends in
 * flush(), which loads what is pending if the player is silent. The player gets raw pointers, so
 * the shared pointer in each slot's loaded field keeps the clip alive until a replacement is
 * accepted. Slots settle independently, and a refused one stays pending for a later tick.
 */
#include "core/synchronizers/GestureSamplePlayerLoadSynchronizer.h"

#include <utility>
#include <vector>

#include "core/engine/IClipRetirement.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/engine/ISamplePlayer.h"
#include "core/rendering/GestureRenderStates.h"

namespace tk::qel::core {
namespace {

// Clips whose unload the engine refused while their binding went away: a
// player may still hold them, and no binding is left to retry, so they stay
// alive for the rest of the program. Only a full command ring at that very
// moment puts a clip here. [message thread]
std::vector<std::shared_ptr<const AudioClip>>& strandedClips() {
    // Built on first use and only ever added to.
    static std::vector<std::shared_ptr<const AudioClip>> clips;
    return clips;
}

} // namespace

GestureSamplePlayerLoadSynchronizer::GestureSamplePlayerLoadSynchronizer(
    ISamplePlayer& player, IClipRetirement& retirement, std::unique_ptr<IClock> clock,
    GestureRenderStates& renderStates, Gesture& gesture)
    : player_(player)
    , confirmedLoader_(dynamic_cast<IConfirmedClipLoader*>(&player))
    , retirement_(retirement)
    , clock_(std::move(clock))
    , renderStates_(renderStates)
    , gesture_(gesture) {
    gesture_.addListener(this);
    clock_->addListener(this);
    binauralCacheChanged();
    audioCacheChanged();
}

GestureSamplePlayerLoadSynchronizer::~GestureSamplePlayerLoadSynchronizer() {
    clock_->removeListener(this);
    gesture_.removeListener(this);
    // The state table is shared, so a state other than the one this class sets is left as it
    // stands.
    if (renderStates_.get(&gesture_) == RenderState::AwaitingPlayerStop)
        renderStates_.set(&gesture_, RenderState::Idle);
    // Pending clips are dropped without being loaded. A slot that holds nothing counts as unloaded
    // at once, so nothing of it is stranded.
    for (auto [clip, slot] : {std::pair{&main_, Slot::Main}, std::pair{&send_, Slot::Send}}) {
        if (!replace(*clip, slot, nullptr))
            strandedClips().push_back(std::move(clip->loaded));
    }
}

void GestureSamplePlayerLoadSynchronizer::binauralCacheChanged() {
    // A later change overwrites one still waiting. If A is loaded and B then C arrive while the
    // player sounds, B is never loaded and A is replaced by C.
    main_.next = gesture_.getBinauralCache();
    main_.changePending = true;
    flush();
}

void GestureSamplePlayerLoadSynchronizer::audioCacheChanged() {
    send_.next = gesture_.getAudioCache();
    send_.changePending = true;
    flush();
}

void GestureSamplePlayerLoadSynchronizer::tick() {
    flush();
}

void GestureSamplePlayerLoadSynchronizer::flush() {
    if (!anyChangePending())
        return;
    // Both slots wait together, even if only one has a change. Waking the clock is what brings the
    // next attempt, through tick().
    if (player_.isPlaying()) {
        renderStates_.set(&gesture_, RenderState::AwaitingPlayerStop);
        clock_->wake();
        return;
    }
    settle(main_, Slot::Main);
    settle(send_, Slot::Send);
    // If the main clip is accepted and the send clip refused, only the send clip is tried on the
    // next tick, and a waiting state set earlier remains until both are done.
    if (anyChangePending())
        clock_->wake(); // the engine refused a load: tried again on the ticks
    else if (renderStates_.get(&gesture_) == RenderState::AwaitingPlayerStop)
        renderStates_.set(&gesture_, RenderState::Idle);
}

void GestureSamplePlayerLoadSynchronizer::settle(Clip& clip, Slot slot) {
    if (clip.changePending && replace(clip, slot, clip.next)) {
        clip.changePending = false;
        // The slot's loaded field now owns the clip; a reference left here would keep it alive
        // after its retirement.
        clip.next.reset();
    }
}

bool GestureSamplePlayerLoadSynchronizer::replace(Clip& clip, Slot slot,
                                                  std::shared_ptr<const AudioClip> next) {
    // Nothing loaded and nothing wanted needs no engine call, so a gesture without clips cannot be
    // refused.
    if (next == nullptr && clip.loaded == nullptr)
        return true;
    if (!load(slot, next.get()))
        return false;
    // Retiring comes after acceptance because the player may read the old clip until then. On a
    // slot's first load the value handed over is null.
    retirement_.retire(std::exchange(clip.loaded, std::move(next)));
    return true;
}

bool GestureSamplePlayerLoadSynchronizer::load(Slot slot, const AudioClip* clip) {
    if (confirmedLoader_ != nullptr) {
        return slot == Slot::Main ? confirmedLoader_->tryLoadSample(clip)
                                  : confirmedLoader_->tryLoadSendSample(clip);
    }
    if (slot == Slot::Main)
        player_.loadSample(clip);
    else
        player_.loadSendSample(clip);
    return true;
}

} // namespace tk::qel::core
