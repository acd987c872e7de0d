#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <juce_audio_processors/juce_audio_processors.h>

#include "audio/BypassFade.h"
#include "core/engine/MidiNoteDispatcher.h"
#include "core/import/GestureLoadStates.h"
#include "core/model/app/AppState.h"
#include "core/model/room/Room.h"
#include "core/platform/IWorkerThread.h"
#include "core/rendering/BinauralRenderQueue.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomSaver.h"
#include "core/storage/SessionRoomReference.h"
#include "core/values/ISynchronizer.h"
#include "plugin/RoomStorageQuery.h"
#include "plugin/engine/EngineSettingSender.h"
#include "plugin/engine/MasterGainAdapter.h"
#include "plugin/engine/OutputMuteAdapter.h"
#include "plugin/engine/ReverbAcousticsAdapter.h"
#include "plugin/engine/ReverbDimensionsAdapter.h"
#include "plugin/engine/SamplePlayerMixer.h"
#include "plugin/platform/desktop/DragStateAdapter.h"
#include "plugin/platform/desktop/HostComponentHandler.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "plugin/platform/threads/ClockGate.h"

namespace tk::qel {

// The plug-in instance as the host sees it, and the composition root of
// everything that lives as long as the instance: the editor state, the open
// room, the render states, the background render queue, the mixer with its
// engine, the engine-command adapters, the room loader and saver, the
// room-level synchronizers and the MIDI note dispatcher. An instrument: no
// audio input, one stereo output bus "Output", MIDI in, no parameters of its
// own (the VST3 wrapper adds the host's Bypass), one program named "Default",
// and the tail of its live reverb (audio/HostTail.h), which the VST3
// host is asked to read again whenever it changes (a drag's changes once the
// drag is over).
//
// The host session stores only the open room's identifier (the state blob is
// its text); room.json is written about half a second after each change of
// the room (never during a drag), when the host asks for the state, before
// another room opens and at destruction, unless another instance holds the
// room. Destruction first stops the sound loads under way at their flag
// without waiting for their reading (IBackgroundWork::stopAll), then writes
// the room with what they keep: a committed trim's segment, an import whose
// copy is stored; the files derived from them are made at the next opening.
//
// Threads: construction and destruction on the host's thread (often the
// message thread), the clocks on the message thread;
// processBlock on the host's audio thread (no lock, no allocation, no file
// work: MIDI notes become player commands, the host buffer goes to the
// engine); prepareToPlay on the host's preparing thread; the state calls on
// whichever thread the host uses, a restore being carried out on the message
// thread.
//
// Every clock of the instance is held back until construction is complete: a
// host may build the instance on its own thread while JUCE's message thread
// already runs timers. Nothing thrown crosses the processor's boundary: a
// preparation that fails leaves the output silent (and says so in the
// editor state) until a preparation succeeds.
//
// Offline rendering (the host's isNonRealtime()): before a block is
// processed it waits until the open room has settled (the restores the host
// asked for carried out, no render queued or running, every gesture's render
// loaded, every setting handed to the engine), and a chunk that changes the
// reverb waits for its new response; so an offline export sounds as
// real-time playback does once everything is loaded, however long the renders
// take on a busy machine. It waits as long as the room makes progress (a
// restore carried out, a setting handed over, a render advancing, starting or
// ending); it goes ahead without waiting when a render failed (nothing is
// pending, yet a gesture lacks its render) or when nothing progressed for the
// stall limit (60 s) since the later of the wait's start and the last
// progress. Going ahead so is the render fault: getRoomStorageFaults()
// reports kRenderUnfinished and the status line kRenderFaultText until the
// next preparation. In real time nothing waits.
class PluginProcessor final : public juce::AudioProcessor,
                              public juce::VST3ClientExtensions,
                              public IRoomStorageQuery,
                              private core::IClock::Listener {
    // Declared first: every clock below is made through it.
    ClockGate clockGate_;

public:
    PluginProcessor();
    // The seam of the tests: the render queue's worker and the stall limit of
    // an offline wait.
    PluginProcessor(std::unique_ptr<core::IWorkerThread> renderWorker,
                    std::chrono::milliseconds offlineStallLimit);
    ~PluginProcessor() override;

    const juce::String getName() const override;
    // prepareToPlay and releaseResources [host's preparing thread] hold the callback lock, under
    // which the wrappers call processBlock, while they apply the commands pending for the engine
    // (so the clips that the loads among them replaced can be freed while the host processes
    // nothing); prepareToPlay then prepares the engine. From a release (or construction) to the
    // next successful preparation no block runs the engine, and the clock ticks apply what
    // arrives meanwhile.
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    using AudioProcessor::processBlock;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    // [audio thread] The host's bypass: the output is silent, while the notes
    // and the engine's time go on as in processBlock, so a note released
    // during the bypass does not sound again afterwards and the room's
    // settings keep reaching the engine. A switch either way fades the output
    // over the release's 5 ms (audio/BypassFade.h), so a note that sounds
    // meanwhile is not cut with a click.
    using AudioProcessor::processBlockBypassed;
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;
    // [any thread] The tail as the last clock tick found it.
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;
    // Writes the open room's room.json (not while another instance holds the
    // room; a failed write is ignored), then gives the room's identifier as
    // the blob's whole content, or an empty blob without a room. Called off
    // the message thread, it first waits for the message thread to be idle
    // (JUCE's message-manager lock), so a restore posted earlier is done.
    void getStateInformation(juce::MemoryBlock& destData) override;
    // Reads the blob as text up to its first zero byte. A canonical room
    // identifier loads that room; when it names another room than the open
    // one, the open room is written first (as a state save writes it). Any
    // other blob (no data, empty or non-canonical text) changes nothing.
    // Called off the message thread, the restore is posted to the message
    // thread and carried out there, unless the processor is gone by then.
    void setStateInformation(const void* data, int sizeInBytes) override;

    // [any thread] What is wrong with the room on disk (RoomStorageFault
    // bits): a session room that could not be opened (the state keeps naming
    // it until another room opens), a failed write of room.json (retried
    // after the next change and on every state request), an offline render
    // that went ahead without a render (until the next preparation). The
    // editor state holds the same faults as text.
    unsigned getRoomStorageFaults() const noexcept override;
    // Hands the storage query to a VST3 host that asks for its identifier.
    std::int32_t queryIAudioProcessor(const Steinberg::TUID iid, void** obj) override;
    // [message thread] The VST3 host's component handler, which hears of a
    // changed tail.
    void setIComponentHandler(Steinberg::FUnknown* handler) override;

    // The model, the engine and the render queue, read directly by the editor
    // and the tests. [message thread]
    core::AppState appState;
    core::Room room;
    core::GestureRenderStates renderStates;
    // The gestures whose sound is being read or imported in the background.
    core::GestureLoadStates loadStates;
    core::BinauralRenderQueue renderQueue;
    SamplePlayerMixer mixer;

    // The text the editor's status line shows while the output could not be
    // prepared.
    static constexpr const char* kOutputFaultText =
        "Audio output unavailable: the host's sample rate cannot be converted";
    // The text the status line shows after an offline render went ahead
    // without a gesture's render.
    static constexpr const char* kRenderFaultText =
        "Offline render incomplete: a gesture's render failed or stopped making progress";

    // [any thread] True while the last preparation failed (the output stays
    // silent).
    bool isOutputFaulty() const noexcept { return outputFaulty_.load(std::memory_order_acquire); }
    // [any thread] True when the open room has settled, as an offline block
    // waits for.
    bool isRoomSettled() const noexcept;
    // [message thread] The thread that reads sounds for the model (a room's
    // dry clips, imports), so that neither the window nor the host waits.
    core::IBackgroundWork& soundLoads() noexcept { return soundLoads_; }
    // [message thread] The loader every opening of a room goes through (a
    // session restore, the room menu, a deletion's next room): its reads run
    // on soundLoads(), and it tells of samples that cannot be read.
    core::IRoomLoader& roomLoader() noexcept { return *roomLoader_; }
    // [any thread] True when an offline block went ahead without a render
    // the room needs, since the last preparation.
    bool hasRenderFault() const noexcept { return renderFault_.load(std::memory_order_acquire); }

private:
    // How long an offline block waits while the room makes no progress at
    // all, and how long a chunk waits for the reverb's new response.
    static constexpr int kOfflineStallLimitMs = 60000;
    static constexpr int kOfflineReverbWaitMs = 5000;

    // [audio thread] A block, bypassed or not, of no more frames than the
    // host prepared the processor for.
    void processSwitchedBlock(juce::AudioBuffer<float>& hostBuffer, juce::MidiBuffer& midi,
                              bool bypassed);
    // [audio thread] A block within the prepared size, faded towards the
    // bypass state.
    void processPreparedBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                              bool bypassed);
    // processBlock and the state calls, without their guard against
    // exceptions.
    void processHostBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void saveState(juce::MemoryBlock& destData);
    void restoreState(const void* data, int sizeInBytes);
    // [message thread] The restore of a blob's text.
    void restore(const std::string& text);
    // Where the open room stands for an offline block.
    enum class Readiness { Settled, Pending, Unfinishable };
    // [message thread] Publishes the room's readiness and its progress, and
    // the status line's fault text; applies the engine's pending commands
    // while it is released. The clock follows the processor's other clocks:
    // readiness changes only while they tick (a render, a load, a setting on
    // its way, a retired clip waiting for its replacement to be applied) or at
    // a restore, which wakes it.
    void tick() override;
    // [message thread] While the last tick left something to publish or to
    // try again: a room still pending, a cleared room-open fault, the
    // standalone application's room to remember, a tail changed or not yet
    // announced to the host.
    bool needsTicks() const override;
    Readiness roomReadiness() const;
    // [message thread] Everything whose change counts as progress of the
    // room towards settling.
    struct ProgressMark {
        std::uint64_t restoresDone = 0;
        std::size_t pendingSettings = 0;
        std::size_t queued = 0;
        float queueProgress = 0.0f;
        float blockProgress = 0.0f;
        bool operator==(const ProgressMark&) const = default;
    };
    ProgressMark progressMark();
    // [audio thread] Offline only (the host's rendering thread): waits while
    // the room progresses; records the render fault when it goes ahead
    // unsettled.
    void waitForRoomOffline();
    // [any thread] While no block runs (the host's preparing thread): records a failed
    // preparation for the editor state.
    void reportOutputFault();
    // [message thread] The status line's text from the faults.
    void publishFaultText();
    // [message thread] While the engine is released, applies its pending
    // commands under the callback lock.
    void applyCommandsWhileReleased();
    // [message thread] The standalone application's settings learn the room
    // now open; a failure to write them is a fault.
    void rememberStandaloneRoom();
    // [message thread] The room's tail for the host; a change is announced to
    // the host when no drag is in progress and no key sounds.
    void publishTail();
    // [message thread] Whether any key's player is playing.
    bool anyKeySounding();
    // [message thread] Writes the open room when it has unsaved changes and
    // notes whether a due write failed.
    void saveRoom();
    // [message thread] After a restore asked for `uuid`: when it did not
    // open, says which room and why in the editor state.
    void noteUnopenedRoom(const std::string& uuid);

    EngineSettingSender settingSender_;
    ReverbDimensionsAdapter reverbDimensionsAdapter_;
    ReverbAcousticsAdapter reverbAcousticsAdapter_;
    MasterGainAdapter masterGainAdapter_;
    OutputMuteAdapter outputMuteAdapter_;
    // Reads the dry clips and the stored renders of a room being opened, so
    // that neither a session restore nor the window waits on a file.
    BackgroundWorkAdapter soundLoads_;
    std::unique_ptr<core::IRoomLoader> roomLoader_;
    std::unique_ptr<core::IRoomSaver> roomSaver_;
    std::unique_ptr<core::SessionRoomReference> sessionRoom_;
    std::atomic<bool> roomNotOpened_{false};
    std::atomic<bool> roomSaveFailed_{false};
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers_;
    std::unique_ptr<core::MidiNoteDispatcher> midiNoteDispatcher_;
    // This processor while it lives, null once its destructor has begun; a
    // restore posted to the message thread checks it there. Written and read
    // on the message thread only; the shared owner is copied on any thread.
    std::shared_ptr<PluginProcessor*> self_;

    // Restores asked for (any thread) and carried out (message thread); the
    // room counts as settled only when the tick that saw it settled came after
    // the last restore asked for: settledEpoch_ = restoresDone_ + 1 then, 0
    // otherwise.
    std::atomic<std::uint64_t> restoresAsked_{0};
    std::uint64_t restoresDone_ = 0;
    std::atomic<std::uint64_t> settledEpoch_{0};
    // As settledEpoch_, for a room that cannot settle (a render failed).
    std::atomic<std::uint64_t> unfinishableEpoch_{0};
    // [message thread] The last progress mark seen; [any thread] when it last
    // changed (steady clock, nanoseconds since its epoch).
    ProgressMark lastMark_;
    std::atomic<std::int64_t> lastProgressNs_{0};
    const std::chrono::milliseconds offlineStallLimit_;
    std::unique_ptr<core::IClock> settleClock_;
    // [audio thread] When the blocks began to wait for the room; none while
    // it is settled.
    std::optional<std::chrono::steady_clock::time_point> offlineWaitStart_;
    // [audio thread] Where the output's fade between bypassed and not stands.
    audio::BypassFade bypassFade_;
    std::atomic<bool> outputFaulty_{false};
    // True while no block runs the engine: from construction or a release to
    // the next successful preparation. Written under the callback lock.
    std::atomic<bool> engineReleased_{true};
    // Set by the audio thread when an offline block goes ahead unsettled;
    // cleared by preparation.
    std::atomic<bool> renderFault_{false};
    // [message thread] The room the standalone application's settings last
    // recorded.
    std::optional<std::string> standaloneRoom_;
    // Written on the message thread, read by the host on any thread.
    std::atomic<double> tailSeconds_{0.0};
    // [message thread] A changed tail the host has not been told of yet.
    bool tailUnannounced_ = false;
    HostComponentHandler hostHandler_;
    DragStateAdapter dragState_;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginProcessor)
};

} // namespace tk::qel
