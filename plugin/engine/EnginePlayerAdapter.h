#pragma once

#include <cstddef>

#include "core/engine/IConfirmedClipLoader.h"
#include "core/engine/ISamplePlayer.h"

namespace tk::qel::audio {
class SamplePlayer;
}

namespace tk::qel {

// An engine player as a player binding needs it: every ISamplePlayer
// operation is the engine player's own, and the clip loads also report
// whether the engine's command ring accepted them, so the binding can retry a
// refused load and retire the replaced clip only afterwards. Message thread
// (play(frame) and stop(frame) on the audio thread, as the player's).
class EnginePlayerAdapter final : public core::ISamplePlayer, public core::IConfirmedClipLoader {
public:
    explicit EnginePlayerAdapter(audio::SamplePlayer& player);

    void loadSample(const core::AudioClip* clip) override;
    void loadSendSample(const core::AudioClip* clip) override;
    void play() override;
    void play(std::size_t frame) override;
    void toggle() override;
    void stop() override;
    void stop(std::size_t frame) override;
    bool isPlaying() const override;
    float getNormalizedPosition() const override;

    bool tryLoadSample(const core::AudioClip* clip) override;
    bool tryLoadSendSample(const core::AudioClip* clip) override;

private:
    audio::SamplePlayer& player_;
};

} // namespace tk::qel
