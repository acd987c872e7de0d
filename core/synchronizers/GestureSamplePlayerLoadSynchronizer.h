#pragma once

#include <memory>

#include "core/model/gesture/Gesture.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IClock.h"
#include "core/values/ISynchronizer.h"

namespace tk::qel::core {

class GestureRenderStates;
class IClipRetirement;
class IConfirmedClipLoader;
class ISamplePlayer;

// Keeps a player's clips in step with a gesture: the binaural clip as the
// player's main clip, the dry clip as its send clip. A new clip is loaded
// only while the player is silent; while it sounds the change waits (the
// gesture's render state reads AwaitingPlayerStop) and is retried on every
// 16 ms tick. A load the engine refuses (its command ring is full) is retried
// the same way; the clip it replaces stays loaded and alive until the
// replacement is accepted, and only then goes to the clip retirement, which
// frees it once the audio thread has let go of it.
//
// Acceptance is known when the player also implements IConfirmedClipLoader;
// otherwise every load counts as accepted.
//
// [message thread] The player, retirement, render states and gesture are
// borrowed and must outlive the synchronizer; the clock is owned.
class GestureSamplePlayerLoadSynchronizer final : public ISynchronizer,
                                                  public Gesture::Listener,
                                                  public IClock::Listener {
public:
    // Registers with the gesture and the clock, then takes the gesture's
    // binaural clip and its dry clip (loaded at once when the player is
    // silent).
    GestureSamplePlayerLoadSynchronizer(ISamplePlayer& player, IClipRetirement& retirement,
                                        std::unique_ptr<IClock> clock,
                                        GestureRenderStates& renderStates, Gesture& gesture);
    // Unregisters; returns the render state from AwaitingPlayerStop to Idle;
    // unloads both clips and retires them. An unload the engine refuses here
    // cannot be retried later, so the clip it would have released is kept
    // alive until the program ends instead of being retired: the player may
    // still read it.
    ~GestureSamplePlayerLoadSynchronizer() override;

    GestureSamplePlayerLoadSynchronizer(const GestureSamplePlayerLoadSynchronizer&) = delete;
    GestureSamplePlayerLoadSynchronizer&
    operator=(const GestureSamplePlayerLoadSynchronizer&) = delete;

    void audioCacheChanged() override;
    void binauralCacheChanged() override;
    void tick() override;
    // While a change waits for the player to stop or the engine to take it.
    bool needsTicks() const override { return anyChangePending(); }

private:
    enum class Slot { Main, Send };

    // One of the player's two clips: what it holds and what is to replace it
    // (a pending change may be to no clip).
    struct Clip {
        std::shared_ptr<const AudioClip> loaded;
        std::shared_ptr<const AudioClip> next;
        bool changePending = false;
    };

    void flush();
    // Applies a pending change when the engine accepts it.
    void settle(Clip& clip, Slot slot);
    // Loads `next` in place of the loaded clip; false when the engine refused
    // the load, leaving everything as it was.
    bool replace(Clip& clip, Slot slot, std::shared_ptr<const AudioClip> next);
    bool load(Slot slot, const AudioClip* clip);
    bool anyChangePending() const { return main_.changePending || send_.changePending; }

    ISamplePlayer& player_;
    // The same player when it reports acceptance; null otherwise.
    IConfirmedClipLoader* confirmedLoader_;
    IClipRetirement& retirement_;
    std::unique_ptr<IClock> clock_;
    GestureRenderStates& renderStates_;
    Gesture& gesture_;
    Clip main_;
    Clip send_;
};

} // namespace tk::qel::core
