#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "audio/AudioCommand.h"
#include "audio/CommandRings.h"
#include "audio/GainedCopy.h"
#include "audio/PlaybackUnit.h"
#include "audio/ReleaseEnvelope.h"
#include "audio/ThreeBandEqualizer.h"
#include "core/engine/IConfirmedClipLoader.h"
#include "core/engine/IEqualizer.h"
#include "core/engine/IGain.h"
#include "core/engine/ISamplePlayer.h"
#include "core/engine/ISend.h"
#include "dsp/base/BufferView.h"

namespace tk::dsp {
class IFactory;
}

namespace tk::qel::audio {

// One voice of the mixer engine: plays a gesture's rendered binaural clip (the
// main clip) and, in lockstep, its dry sound (the send clip) into the reverb
// send, through a three-band equaliser and a gain, with a 5 ms release on
// stop. A timed play on a voice that is sounding restarts it at its frame
// while the old voice fades out from that frame over the same release, so a
// retriggered key never jumps.
//
// Threads: the public setters (the ISamplePlayer, IConfirmedClipLoader,
// IEqualizer, IGain and ISend operations) only push one AudioCommand with this player's index as
// target: play(frame) and stop(frame) [audio thread] (MIDI) into the audio thread's ring, all
// others [message thread] into the message ring. The apply operations, process(), getSendOutput()
// and prepare() run on the audio thread (prepare() also on the host's preparing thread while no
// block runs) and neither allocate nor lock for chunks up to the prepared block size. The audio
// thread publishes playing and position after every chunk (release stores); isPlaying() and
// getNormalizedPosition() read them (acquire) from any thread. All other state belongs to the audio
// thread.
class SamplePlayer final : public core::ISamplePlayer,
                           public core::IConfirmedClipLoader,
                           public core::IEqualizer,
                           public core::IGain,
                           public core::ISend {
public:
    SamplePlayer(float sampleRate, std::size_t blockSize, CommandRings& commandRings,
                 std::uint64_t index, const dsp::IFactory& factory);

    // ISamplePlayer. A full ring drops the command; tryLoadSample and
    // tryLoadSendSample say whether the load was accepted.
    void loadSample(const core::AudioClip* clip) override;
    void loadSendSample(const core::AudioClip* clip) override;
    void play() override;
    void play(std::size_t frame) override;
    void toggle() override;
    void stop() override;
    void stop(std::size_t frame) override;
    bool isPlaying() const override;
    float getNormalizedPosition() const override;

    // IEqualizer, IGain, ISend [message thread]: linear gains.
    void setLowGain(float gain) override;
    void setMidGain(float gain) override;
    void setHighGain(float gain) override;
    void setGain(float gain) override;
    void setSend(float level) override;

    // IConfirmedClipLoader [message thread]: the loads, reporting whether the
    // command was accepted. A caller that hands clips over must retry a
    // refused load and may retire the clip it replaces only after its
    // replacement was accepted.
    bool tryLoadSample(const core::AudioClip* clip) override;
    bool tryLoadSendSample(const core::AudioClip* clip) override;

    // [audio thread] Command handlers; offsets are frames into the current
    // chunk.
    void applyLoadClip(const core::AudioClip* clip) noexcept;
    void applyLoadSendClip(const core::AudioClip* clip) noexcept;
    void applyPlay() noexcept;
    void applyPlay(std::uint64_t offset) noexcept;
    void applyToggle() noexcept;
    void applyStop() noexcept;
    void applyStop(std::uint64_t offset) noexcept;
    void applyLowGain(float gain) noexcept;
    void applyMidGain(float gain) noexcept;
    void applyHighGain(float gain) noexcept;
    void applyGain(float gain) noexcept;
    void applySend(float level) noexcept;

    // [audio thread] Renders the next chunk of `frames` and returns the main
    // output (two channels, or none while silent); getSendOutput() is the send
    // output of the same chunk (none when there is no send clip). Both views
    // stay valid until the next process().
    dsp::BufferView process(std::size_t frames);
    dsp::BufferView getSendOutput() const noexcept { return sendOutput_; }

    // [audio thread] (or the host's preparing thread while no block runs) Stops and rewinds,
    // rebuilds the equaliser (memory cleared) and the buffers for the rate and block size; clips,
    // gain, send level and band gains stay. Allocates. The equaliser designs
    // its own sections, so the factory is not used.
    void prepare(float sampleRate, std::size_t blockSize, const dsp::IFactory& factory);

    std::uint64_t getIndex() const noexcept { return index_; }

private:
    static constexpr std::uint64_t kNoStop = std::numeric_limits<std::uint64_t>::max();

    bool push(AudioCommandQueue& ring, AudioCommand::Type type, float value = 0.0f,
              const core::AudioClip* clip = nullptr, std::uint64_t frame = 0) noexcept;
    // Runs the equaliser over the main output and, when there is one, the send
    // output of this chunk, in place.
    void equalise(const dsp::BufferView& main, const dsp::BufferView& send) noexcept;
    void stopNow() noexcept;
    void publish() noexcept;
    // Hands the sounding voice to the fade units: it keeps playing for `hold`
    // frames of the next chunk, then fades out over the release.
    void startFade(std::uint64_t hold) noexcept;
    // Renders the fading voice for the whole chunk, adds the new voice's
    // window (offset `start`, with its envelope gains when it has some) and
    // runs the equaliser over the sum; returns main and send of the chunk.
    dsp::BufferView renderWithFade(std::size_t frames, std::size_t start, const float* gains);

    // The main unit's left and right channels take the equaliser's channels 0
    // and 1, the send unit's channels 2 and 3: one equaliser, one memory per
    // channel, the four filtered together.
    PlaybackUnit mainUnit_;
    PlaybackUnit sendUnit_;
    // The voice a retrigger replaced, fading out: same clips, own position.
    PlaybackUnit fadeMainUnit_;
    PlaybackUnit fadeSendUnit_;
    bool fading_ = false;
    std::uint64_t fadePosition_ = 0;
    std::uint64_t fadeHold_ = 0;
    ReleaseEnvelope fadeEnvelope_;
    ThreeBandEqualizer equalizer_;
    CommandRings& commandRings_;
    std::uint64_t index_;
    bool playing_ = false;
    std::uint64_t position_ = 0;
    std::uint64_t startOffset_ = 0;
    std::uint64_t stopOffset_ = kNoStop;
    ReleaseEnvelope envelope_;
    float sendLevel_ = 0.0f;
    // Written by the audio thread after every chunk, read by any thread.
    std::atomic<bool> publishedPlaying_{false};
    std::atomic<float> publishedPosition_{0.0f};
    GainedCopy sendCopy_;
    GainedCopy mainCopy_;
    dsp::BufferView sendOutput_;
};

} // namespace tk::qel::audio
