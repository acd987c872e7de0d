#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "audio/MixerEngine.h"
#include "core/engine/EngineConstants.h"
#include "core/engine/IKeyedSamplePlayers.h"
#include "core/engine/ISamplePlayer.h"
#include "core/engine/ISamplePlayerPool.h"
#include "core/engine/ISamplePlayerProvider.h"
#include "dsp/base/Factory.h"

namespace tk::qel::core {
class Gesture;
class GestureRenderStates;
class IClipRetirement;
class IClock;
class ISynchronizer;
} // namespace tk::qel::core

namespace tk::qel {

// The engine as the model sees it. Owns the mixer engine and the clip
// retirement, binds gestures to the players of their keys (each binding keeps
// its player's clips, equaliser, gain and send in step with the gesture), and
// gives the player of a gesture or of a MIDI key. The retirement reads the
// engine's command counts to free the clips the bindings replace.
//
// Clocks (one for the retirement, one per binding) come from the injected
// clock factory, so the mixer itself needs no framework.
//
// Threads: everything on the message thread, except playerForKey, which only
// reads the engine's fixed player array and may run on the audio thread.
// Destruction: the bindings from the last to the first (each stops its player
// and retires its clips), then the retirement, then the engine.
class SamplePlayerMixer final : public core::ISamplePlayerProvider,
                                public core::ISamplePlayerPool,
                                public core::IKeyedSamplePlayers {
public:
    using ClockFactory = std::function<std::unique_ptr<core::IClock>()>;

    // Builds the engine, then the retirement with a clock from `makeClock`
    // over the engine's command counts. The render states are
    // borrowed and handed to every binding.
    SamplePlayerMixer(core::GestureRenderStates& renderStates, ClockFactory makeClock);
    ~SamplePlayerMixer() override;

    SamplePlayerMixer(const SamplePlayerMixer&) = delete;
    SamplePlayerMixer& operator=(const SamplePlayerMixer&) = delete;

    // The engine player of the gesture's binding; throws
    // PlayerNotFoundException "no player is bound to the gesture" without one.
    core::ISamplePlayer& getPlayer(core::Gesture& gesture) override;

    // [any thread] The engine player of a key 0..127, bound or not. A
    // key outside that range gets a player that does nothing.
    core::ISamplePlayer& playerForKey(int key) override;

    bool isBound(core::Gesture& gesture) const override;
    // Binds the gesture to the player of its current key (kept by the
    // binding until it is unbound); nothing when it is bound already or its
    // key is outside 0..127. The new binding loads the gesture's clips at once
    // when the player is silent.
    void bind(core::Gesture& gesture) override;
    // Destroys every binding of the gesture (stopping its player and retiring
    // its clips); the others keep their order.
    void unbind(core::Gesture& gesture) override;
    std::vector<core::Gesture*> getBoundGestures() const override;

    audio::MixerEngine& getEngine() { return engine_; }
    // For the clips that the trim preview and the gesture editor load.
    core::IClipRetirement& getClipRetirement() { return *retirement_; }

private:
    // Ignores everything: the player of a key that does not exist.
    class SilentPlayer final : public core::ISamplePlayer {
    public:
        void loadSample(const core::AudioClip*) override {}
        void loadSendSample(const core::AudioClip*) override {}
        void play() override {}
        void play(std::size_t) override {}
        void toggle() override {}
        void stop() override {}
        void stop(std::size_t) override {}
        bool isPlaying() const override { return false; }
        float getNormalizedPosition() const override { return 0.0f; }
    };

    struct Binding {
        core::Gesture* gesture;
        // The key when bound: the player's index.
        std::uint64_t key;
        std::unique_ptr<core::ISynchronizer> synchronizer;
    };

    core::GestureRenderStates& renderStates_;
    ClockFactory makeClock_;
    dsp::Factory dspFactory_;
    audio::MixerEngine engine_;
    std::unique_ptr<core::IClipRetirement> retirement_;
    SilentPlayer silentPlayer_;
    std::vector<Binding> bindings_;
};

} // namespace tk::qel
