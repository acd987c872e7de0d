#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "audio/AudioCommand.h"
#include "audio/AudioCommandScheduler.h"
#include "audio/CommandRings.h"
#include "audio/MasterGainProcessor.h"
#include "audio/OutputLevelMeter.h"
#include "audio/OutputMuteProcessor.h"
#include "audio/OutputResampler.h"
#include "audio/ReverbTailProcessor.h"
#include "audio/SamplePlayer.h"
#include "core/engine/EngineConstants.h"
#include "core/engine/ICommandProgress.h"
#include "dsp/base/BufferView.h"

namespace tk::dsp {
class IFactory;
}

namespace tk::qel::core {
class AudioClip;
class IHostFrameConverter;
class IOutputLevel;
} // namespace tk::qel::core

namespace tk::qel::audio {

// The real-time mixer: 130 sample players (0..127 for the MIDI keys, 128 the
// trim preview, 129 the gesture editor) into a stereo main bus and a stereo
// send bus; the send bus feeds the live reverb, whose output joins the main
// bus. It runs at 48000 Hz in chunks of 256 frames whatever the host's rate
// and block size: each chunk is converted to the host rate and queued until a
// host block can be filled, which then passes through the master gain, the
// output mute and the peak meters.
//
// Commands are the only way in: the message thread pushes into
// getCommandQueue() (the players' setters and the command adapters do), the
// audio thread's MIDI into its own ring (SamplePlayer::play(frame) and
// stop(frame)); both are drained at the start of every host block and each
// command is applied in the chunk in which it falls due. Readouts leave
// through atomics (peaks, the players' state, and the count of the message
// thread's commands applied so far, by which the clip retirement knows when a
// replaced clip is let go of).
//
// Threads: process() on the audio thread, which takes no lock, makes no
// allocation and no system call; prepare() and applyPendingCommands() on any
// thread while no block runs (the caller excludes blocks, as the processor
// does with the host's callback lock); the readouts on the message thread.
class MixerEngine final : public core::ICommandProgress {
public:
    // One player per MIDI key, then the trim preview's and the editor's.
    static constexpr std::size_t kPreviewPlayer = core::kKeyCount;
    static constexpr std::size_t kEditorPlayer = kPreviewPlayer + 1;
    static constexpr std::size_t kNumPlayers = kEditorPlayer + 1;

    // [message thread] Builds everything for a 48000 Hz host with blocks of
    // up to OutputResampler::kDefaultMaxHostBlock frames, so the engine can
    // run before prepare().
    explicit MixerEngine(const dsp::IFactory& factory);
    ~MixerEngine() override;

    MixerEngine(const MixerEngine&) = delete;
    MixerEngine& operator=(const MixerEngine&) = delete;

    // [any thread] While no block runs (the host's preparing thread): applies every pending
    // command (applyPendingCommands()), then prepares the players and the reverb for 48000 Hz and
    // 256 frames (players stop and rewind, the reverb forgets what it was fed and keeps its
    // response: the engine's own rate never changes, so nothing is generated), then sets the
    // output stage to the host rate and maximum block size. A rate that is not positive counts as
    // 48000 Hz; a maximum of 0 as OutputResampler::kDefaultMaxHostBlock. A host rate the output
    // stage cannot convert to throws its InvalidSampleRateException (the output stage keeps its
    // previous setting). Allocates.
    void prepare(float hostSampleRate, std::uint64_t maxHostBlockSize,
                 const dsp::IFactory& factory);

    // [any thread] While no block runs (the host prepares or has released the engine): takes every
    // command out of both rings and applies them all, in their order, whatever frame they were
    // timed for, as the audio thread would have; then publishes the applied count. So loads sent
    // while the host processes nothing take effect and the clips they replaced can be freed.
    void applyPendingCommands();

    // [audio thread] Fills one host block: drains the commands, renders
    // chunks until the output stage holds the block's frames (at most the
    // maximum block size of the last prepare: frames past it keep what the
    // caller put there), adds them into the view (channel 0 left, every
    // other channel right) and applies master gain, mute and meters.
    void process(const dsp::BufferView& view);

    // [audio thread] Offline only (the host's rendering thread; it waits): process(), except
    // that a chunk whose commands changed the reverb, or that finds the
    // reverb's response still being made, first waits up to `reverbWait` for
    // it, so an offline render hears the room it asked for from that chunk
    // on, as real-time playback would once the response is ready.
    void processOffline(const dsp::BufferView& view, std::chrono::milliseconds reverbWait);

    // [any thread] Player 0..129; the index is not checked.
    SamplePlayer& getPlayer(std::size_t index) { return *players_[index]; }
    SamplePlayer& getPreviewPlayer() { return *players_[kPreviewPlayer]; }
    SamplePlayer& getEditorPlayer() { return *players_[kEditorPlayer]; }

    // [message thread] The ring the message thread pushes commands into.
    AudioCommandQueue& getCommandQueue() { return rings_.messageThread; }
    // Both command rings (the players push into them).
    CommandRings& getCommandRings() { return rings_; }

    // ICommandProgress [message thread].
    std::uint64_t getPushedCommandCount() const override {
        return rings_.messageThread.getPushedCount();
    }
    std::uint64_t getAppliedCommandCount() const override {
        return appliedCommands_.load(std::memory_order_acquire);
    }

    // [any thread] The host rate of the last prepare (48000 Hz before any).
    double getHostSampleRate() const noexcept { return output_.getHostSampleRate(); }
    // Host frames by which the output lags (0 at 48000 Hz).
    std::uint64_t getLatencyInHostFrames() const { return output_.getLatencyInHostFrames(); }
    core::IOutputLevel& getOutputLevel() { return meter_; }
    const core::IHostFrameConverter& getHostFrameConverter() const { return output_; }
    // The live reverb (its settings readout, and its response wait for tests
    // and offline use).
    ReverbTailProcessor& getReverb() { return reverb_; }

private:
    using Bus = std::array<std::array<float, core::kEngineChunkFrames>, 2>;

    // Renders one chunk into the output stage; false when it had no room.
    bool renderChunk();
    void route(const AudioCommand& command);
    // Publishes how many of the message thread's commands have been routed.
    void publishApplied() noexcept;
    static dsp::BufferView viewOf(Bus& bus);

    // Declared in construction order; destroyed in reverse, players last
    // (from 129 down to 0).
    CommandRings rings_;
    AudioCommandScheduler scheduler_;
    // The message ring's commands routed so far: written by the thread that
    // applies them (release) once they are routed, read by the message thread
    // (acquire).
    std::atomic<std::uint64_t> appliedCommands_{0};
    // Non-zero only inside processOffline().
    std::chrono::milliseconds reverbWait_{0};
    std::array<std::unique_ptr<SamplePlayer>, kNumPlayers> players_;
    ReverbTailProcessor reverb_;
    alignas(64) Bus sendBus_{};
    alignas(64) Bus mainBus_{};
    MasterGainProcessor masterGain_;
    OutputMuteProcessor mute_;
    OutputLevelMeter meter_;
    OutputResampler output_;
};

} // namespace tk::qel::audio
