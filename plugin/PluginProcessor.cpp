#include "plugin/PluginProcessor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "audio/BinauralRenderer.h"
#include "audio/DefaultDspFactory.h"
#include "audio/HostTail.h"
#include "core/factory/Factory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/RoomSettings.h"
#include "core/storage/SessionState.h"
#include "core/storage/UnopenedRoom.h"
#include "dsp/base/BufferView.h"
#include "dsp/base/Factory.h"
#include "plugin/platform/desktop/DragStateAdapter.h"
#include "plugin/platform/desktop/StandaloneSession.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioEncoderAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/soundfiles/SoundFileCheckAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/platform/storage/RoomLockAdapter.h"
#include "plugin/platform/threads/WorkerThreadAdapter.h"
#include "plugin/ui/editor/PluginEditor.h"

namespace tk::qel {

namespace {

constexpr int kRenderStopTimeoutMs = 5000;

// The room settings the synchronizers built below pass to the engine (size
// and acoustics to the reverb, the master gain): a room setting declared to
// reach the engine needs its synchronizer there.
static_assert(core::countSettings(core::kRoomSettings,
                                  [](const core::SettingUse& use) { return use.engine; }) == 8,
              "every room setting that reaches the engine has its synchronizer");

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

PluginProcessor::PluginProcessor()
    : PluginProcessor(std::make_unique<WorkerThreadAdapter>("QEL binaural", kRenderStopTimeoutMs),
                      std::chrono::milliseconds(kOfflineStallLimitMs)) {}

PluginProcessor::PluginProcessor(std::unique_ptr<core::IWorkerThread> renderWorker,
                                 std::chrono::milliseconds offlineStallLimit)
    : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
    , appState(core::valueFactory())
    , room(std::make_unique<JsonSerializerAdapter>())
    , renderQueue(clockGate_.makeClock(), std::move(renderWorker),
                  std::make_unique<audio::BinauralRenderer>(audio::defaultDspFactory()),
                  renderStates)
    , mixer(renderStates, [this] { return clockGate_.makeClock(); })
    , settingSender_(mixer.getEngine().getCommandQueue(), clockGate_.makeClock())
    , reverbDimensionsAdapter_(settingSender_)
    , reverbAcousticsAdapter_(settingSender_)
    , masterGainAdapter_(settingSender_)
    , outputMuteAdapter_(settingSender_)
    , midiNoteDispatcher_(core::synchronizerFactory().createMidiNoteDispatcher(
          mixer, mixer.getEngine().getHostFrameConverter()))
    , self_(std::make_shared<PluginProcessor*>(this))
    , lastProgressNs_(steadyNanoseconds())
    , offlineStallLimit_(offlineStallLimit) {
    const core::ISynchronizerFactory& factory = core::synchronizerFactory();
    const core::IStorageFactory& storage = core::storageFactory();
    auto& roomInUse = appState.getRoomInUseValue();
    roomLoader_ = storage.createRoomLoader(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(),
        std::make_unique<AudioTrimmerAdapter>(core::modelFactory()), room, roomInUse, soundLoads_,
        loadStates, std::make_unique<SoundFileCheckAdapter>(), appState.getSampleFaultValue());
    synchronizers_.push_back(factory.createRoomClaimSynchronizer(
        std::make_unique<RoomLockAdapter>(), room.getUuidValue(), roomInUse, clockGate_.makeClock(),
        *roomLoader_, appState.getRoomLockFaultValue()));
    roomSaver_ =
        storage.createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room, roomInUse,
                                appState.getRoomSaveFaultValue(), appState.getRoomKeptAsideValue());
    synchronizers_.push_back(factory.createRoomAutoSaveSynchronizer(
        *roomSaver_, room, clockGate_.makeClock(), std::make_unique<DragStateAdapter>()));
    sessionRoom_ = std::make_unique<core::SessionRoomReference>(room.getUuidValue());
    synchronizers_.push_back(
        factory.createReverbDimensionsSynchronizer(room.getWidthValue(), room.getHeightValue(),
                                                   room.getDepthValue(), reverbDimensionsAdapter_));
    synchronizers_.push_back(factory.createReverbAcousticsSynchronizer(
        room.getAbsorptionValue(), room.getHFDampingValue(), room.getScatteringValue(),
        room.getRT60Value(), reverbAcousticsAdapter_));
    synchronizers_.push_back(
        factory.createMasterGainSynchronizer(room.getMasterGainValue(), masterGainAdapter_));
    synchronizers_.push_back(
        factory.createRoomInUseMuteSynchronizer(roomInUse, outputMuteAdapter_));
    synchronizers_.push_back(factory.createGesturePoolSynchronizer(room, mixer));
    synchronizers_.push_back(factory.createRoomBinauralizeSynchronizer(
        std::make_unique<core::Factory>(), std::make_unique<AppDataDirectoryAdapter>(),
        std::make_unique<AudioDecoderAdapter>(), std::make_unique<AudioEncoderAdapter>(),
        renderQueue, soundLoads_, room, roomInUse, renderStates, appState.getRenderFaultValue(),
        clockGate_.makeClock()));
    tailSeconds_.store(audio::hostTailSeconds(room), std::memory_order_release);
    // A standalone application whose settings cannot hold its session would
    // otherwise start with a new empty room every time.
    if (wrapperType == wrapperType_Standalone) {
        if (const auto last = roomToOpenWithoutSettings()) {
            sessionRoom_->request(*last);
            roomLoader_->load(*last);
        }
    }
    settleClock_ = clockGate_.makeFollowingClock();
    settleClock_->addListener(this);
    // The last step: from here on the clocks tick.
    clockGate_.open();
}

PluginProcessor::~PluginProcessor() {
    // The host's thread waits for nothing long: the sound loads stop at their
    // flag. What the user chose is kept while everything it needs is still
    // here (the editor's closing before it included) and the room is written
    // with it: a committed trim's segment, an import whose copy is stored;
    // the files derived from them are made again at the room's next opening.
    soundLoads_.stopAll();
    saveRoom();
    *self_ = nullptr;
    settleClock_->removeListener(this);
    midiNoteDispatcher_.reset();
    while (!synchronizers_.empty())
        synchronizers_.pop_back();
}

const juce::String PluginProcessor::getName() const {
    return "QEL";
}

void PluginProcessor::prepareToPlay(double sampleRate, int samplesPerBlock) {
    outputFaulty_.store(true, std::memory_order_release);
    // A new export starts here: what the last one lacked is no longer news.
    renderFault_.store(false, std::memory_order_release);
    try {
        audio::MixerEngine& engine = mixer.getEngine();
        {
            // The wrappers run processBlock under this lock: no block runs
            // while the engine applies what is pending and prepares.
            const juce::ScopedLock noBlock(getCallbackLock());
            // Nothing here waits for the reverb's response: the engine's rate
            // is fixed, so the response survives, and an offline render waits
            // for one still being made before its first chunk.
            engineReleased_.store(true, std::memory_order_release);
            engine.prepare(static_cast<float>(sampleRate),
                           static_cast<std::uint64_t>(std::max(samplesPerBlock, 0)),
                           dsp::Factory());
            engineReleased_.store(false, std::memory_order_release);
        }
        setLatencySamples(static_cast<int>(engine.getLatencyInHostFrames()));
        outputFaulty_.store(false, std::memory_order_release);
    } catch (...) {
        // The engine is half-prepared: it is not run until a preparation
        // succeeds.
    }
    reportOutputFault();
}

void PluginProcessor::reportOutputFault() {
    juce::MessageManager::callAsync([token = self_] {
        if (*token != nullptr)
            (*token)->publishFaultText();
    });
}

void PluginProcessor::publishFaultText() {
    const char* text = isOutputFaulty()   ? kOutputFaultText
                       : hasRenderFault() ? kRenderFaultText
                                          : "";
    appState.getOutputFaultValue().set(text);
}

void PluginProcessor::releaseResources() {
    // A host that stops processing calls this: the loads it has not run yet
    // are applied now, so the clips they replaced need not wait for its return.
    const juce::ScopedLock noBlock(getCallbackLock());
    engineReleased_.store(true, std::memory_order_release);
    mixer.getEngine().applyPendingCommands();
}

void PluginProcessor::applyCommandsWhileReleased() {
    // Until the host prepares again, loads would wait for a block that does
    // not come, and the clips they replace with them (their clock awake).
    if (!engineReleased_.load(std::memory_order_acquire))
        return;
    const juce::ScopedLock noBlock(getCallbackLock());
    if (engineReleased_.load(std::memory_order_acquire))
        mixer.getEngine().applyPendingCommands();
}

void PluginProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    const juce::ScopedNoDenormals noDenormals;
    processSwitchedBlock(buffer, midi, false);
}

void PluginProcessor::processBlockBypassed(juce::AudioBuffer<float>& buffer,
                                           juce::MidiBuffer& midi) {
    const juce::ScopedNoDenormals noDenormals;
    processSwitchedBlock(buffer, midi, true);
}

void PluginProcessor::processSwitchedBlock(juce::AudioBuffer<float>& hostBuffer,
                                           juce::MidiBuffer& midi, bool bypassed) {
    // A host may hand over more frames than the block size it prepared the
    // processor with (one that resizes its buffers while its audio threads
    // run does, for a block or two). The VST3 wrapper's buffer holds only the
    // prepared size, so a frame past it is not ours to write: writing there
    // corrupts the heap. Only the prepared frames are rendered; notes later
    // in the block land on its last rendered frame.
    const int prepared = getBlockSize();
    if (prepared > 0 && hostBuffer.getNumSamples() > prepared) {
        // Refers to the host's channels; a stereo buffer allocates nothing.
        juce::AudioBuffer<float> held(hostBuffer.getArrayOfWritePointers(),
                                      hostBuffer.getNumChannels(), prepared);
        processPreparedBlock(held, midi, bypassed);
    } else {
        processPreparedBlock(hostBuffer, midi, bypassed);
    }
}

void PluginProcessor::processPreparedBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                           bool bypassed) {
    try {
        if (!isOutputFaulty()) {
            processHostBlock(buffer, midi);
            bypassFade_.process(buffer.getArrayOfWritePointers(),
                                static_cast<std::size_t>(std::max(buffer.getNumChannels(), 0)),
                                static_cast<std::size_t>(std::max(buffer.getNumSamples(), 0)),
                                bypassed, mixer.getEngine().getHostSampleRate());
            return;
        }
    } catch (...) {
        // Nothing in the block throws; should it ever, the block is silent.
    }
    buffer.clear();
}

void PluginProcessor::processHostBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    const bool offline = isNonRealtime();
    if (offline)
        waitForRoomOffline();
    const auto frames = static_cast<std::size_t>(std::max(buffer.getNumSamples(), 0));

    for (const juce::MidiMessageMetadata event : midi) {
        // A note message is three bytes: status, key, velocity.
        if (event.numBytes < 3)
            continue;
        const int status = event.data[0] & 0xF0;
        const int key = event.data[1];
        const int velocity = event.data[2];
        const auto offset = static_cast<std::size_t>(std::max(event.samplePosition, 0));
        if (status == 0x90 && velocity != 0)
            midiNoteDispatcher_->noteOn(key, offset, frames);
        else if (status == 0x80 || status == 0x90)
            midiNoteDispatcher_->noteOff(key, offset, frames);
    }

    buffer.clear();
    dsp::BufferView view;
    view.numChannels = std::min(static_cast<std::size_t>(std::max(buffer.getNumChannels(), 0)),
                                dsp::BufferView::maxChannels);
    view.numFrames = frames;
    for (std::size_t channel = 0; channel < view.numChannels; ++channel)
        view.channels[channel] = buffer.getWritePointer(static_cast<int>(channel));
    if (offline)
        mixer.getEngine().processOffline(view, std::chrono::milliseconds(kOfflineReverbWaitMs));
    else
        mixer.getEngine().process(view);
}

bool PluginProcessor::isRoomSettled() const noexcept {
    return settledEpoch_.load(std::memory_order_acquire) ==
           restoresAsked_.load(std::memory_order_acquire) + 1;
}

void PluginProcessor::waitForRoomOffline() {
    // The message thread settles the room: waiting on it would wait for
    // nothing.
    if (juce::MessageManager::existsAndIsCurrentThread())
        return;
    const auto epochNow = [this] { return restoresAsked_.load(std::memory_order_acquire) + 1; };
    using Clock = std::chrono::steady_clock;
    for (;;) {
        if (isRoomSettled()) {
            offlineWaitStart_.reset();
            return;
        }
        if (unfinishableEpoch_.load(std::memory_order_acquire) == epochNow())
            break;
        const Clock::time_point now = Clock::now();
        if (!offlineWaitStart_)
            offlineWaitStart_ = now;
        const Clock::time_point lastProgress{std::chrono::duration_cast<Clock::duration>(
            std::chrono::nanoseconds(lastProgressNs_.load(std::memory_order_acquire)))};
        if (now - std::max(*offlineWaitStart_, lastProgress) >= offlineStallLimit_)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Going ahead without the room's renders: never silently.
    renderFault_.store(true, std::memory_order_release);
}

void PluginProcessor::tick() {
    applyCommandsWhileReleased();
    const Readiness readiness = roomReadiness();
    const std::uint64_t epoch = restoresDone_ + 1;
    settledEpoch_.store(readiness == Readiness::Settled ? epoch : 0, std::memory_order_release);
    unfinishableEpoch_.store(readiness == Readiness::Unfinishable ? epoch : 0,
                             std::memory_order_release);
    const ProgressMark mark = progressMark();
    if (!(mark == lastMark_)) {
        lastMark_ = mark;
        lastProgressNs_.store(steadyNanoseconds(), std::memory_order_release);
    }
    publishFaultText();
    publishTail();
    // A room the session could not open stops being a fault once another
    // room opens; a save fault is cleared by the saver's next write.
    if (roomNotOpened_ && !sessionRoom_->isRequestUnopened()) {
        roomNotOpened_ = false;
        appState.getRoomOpenFaultValue().set("");
    }
    roomSaveFailed_ = !appState.getRoomSaveFaultValue().get().empty();
    if (wrapperType == wrapperType_Standalone && room.getUuidValue().get() != standaloneRoom_)
        rememberStandaloneRoom();
}

void PluginProcessor::rememberStandaloneRoom() {
    // The session alone goes into the settings: writing them never writes the
    // room. A settings file that cannot be written is told once and tried
    // again for the next room opened, not on every tick. The open room's
    // name goes with it, as in the state call.
    const auto uuid = room.getUuidValue().get();
    if (uuid && sessionRoom_->get() == uuid)
        rememberStandaloneRoomName(*uuid, room.getNameValue().get());
    const StandaloneSessionWrite write =
        saveStandaloneSession(core::serializeSessionState(sessionRoom_->get()));
    if (!write.tried)
        return;
    standaloneRoom_ = room.getUuidValue().get();
    appState.getSettingsSaveFaultValue().set(
        write.failure
            ? "QEL could not save its settings, which remember the open room: " + *write.failure +
                  ". Your rooms are saved as usual, but the next start may not open "
                  "this room; open it from the room menu."
            : std::string());
}

bool PluginProcessor::needsTicks() const {
    const std::uint64_t epoch = restoresDone_ + 1;
    return (settledEpoch_.load(std::memory_order_acquire) != epoch &&
            unfinishableEpoch_.load(std::memory_order_acquire) != epoch) ||
           (roomNotOpened_ && !sessionRoom_->isRequestUnopened()) ||
           (wrapperType == wrapperType_Standalone &&
            room.getUuidValue().get() != standaloneRoom_) ||
           tailUnannounced_ ||
           audio::hostTailSeconds(room) != tailSeconds_.load(std::memory_order_relaxed);
}

void PluginProcessor::publishTail() {
    const double tail = audio::hostTailSeconds(room);
    if (tail != tailSeconds_.load(std::memory_order_relaxed)) {
        tailSeconds_.store(tail, std::memory_order_release);
        tailUnannounced_ = true;
    }
    // A drag changes the tail at every step, and a host may restart the
    // plug-in for each announcement: it hears of the drag's result once.
    // Hosts that take the announcement literally deactivate and prepare the
    // plug-in again, which ends every sounding voice, so it waits until no
    // key sounds.
    if (tailUnannounced_ && !dragState_.isDragInProgress() && !anyKeySounding()) {
        tailUnannounced_ = false;
        hostHandler_.requestLatencyAndTailUpdate();
    }
}

bool PluginProcessor::anyKeySounding() {
    for (int key = 0; key < 128; ++key)
        if (mixer.playerForKey(key).isPlaying())
            return true;
    return false;
}

PluginProcessor::ProgressMark PluginProcessor::progressMark() {
    ProgressMark mark;
    mark.restoresDone = restoresDone_;
    mark.pendingSettings = settingSender_.getNumPending();
    mark.queued = renderQueue.getWaitingItems().size() + (renderQueue.getRunningItem() ? 1 : 0);
    mark.queueProgress = renderQueue.getQueueProgressValue().get();
    mark.blockProgress = renderQueue.getBlockProgressValue().get();
    return mark;
}

PluginProcessor::Readiness PluginProcessor::roomReadiness() const {
    if (settingSender_.getNumPending() != 0 || renderQueue.getRunningItem() ||
        !renderQueue.getWaitingItems().empty() || soundLoads_.isBusy())
        return Readiness::Pending;
    bool lacksRender = false;
    for (const auto& gesture : room.getGestures()) {
        if (renderStates.get(gesture.get()) != core::RenderState::Idle)
            return Readiness::Pending;
        const bool rendersSomething =
            !gesture->getSoundfileValue().get().empty() && gesture->getAudioCache() != nullptr;
        if (rendersSomething && gesture->getBinauralCache() == nullptr)
            lacksRender = true;
    }
    // Nothing is queued, running or waiting to reach a player, yet a gesture
    // has no render: its render ended without a result.
    return lacksRender ? Readiness::Unfinishable : Readiness::Settled;
}

bool PluginProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const {
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

double PluginProcessor::getTailLengthSeconds() const {
    return tailSeconds_.load(std::memory_order_acquire);
}

bool PluginProcessor::acceptsMidi() const {
    return true;
}

bool PluginProcessor::producesMidi() const {
    return false;
}

bool PluginProcessor::isMidiEffect() const {
    return false;
}

juce::AudioProcessorEditor* PluginProcessor::createEditor() {
    return new PluginEditor(*this);
}

bool PluginProcessor::hasEditor() const {
    return true;
}

int PluginProcessor::getNumPrograms() {
    return 1;
}

int PluginProcessor::getCurrentProgram() {
    return 0;
}

void PluginProcessor::setCurrentProgram(int) {}

const juce::String PluginProcessor::getProgramName(int) {
    // The one program is the instance's own state (its open room); hosts and
    // validators expect every program to have a name.
    return "Default";
}

void PluginProcessor::changeProgramName(int, const juce::String&) {}

void PluginProcessor::getStateInformation(juce::MemoryBlock& destData) {
    try {
        saveState(destData);
    } catch (...) {
        // Out of memory: the host gets no state rather than an exception.
        destData.reset();
    }
}

void PluginProcessor::saveState(juce::MemoryBlock& destData) {
    // The room belongs to the message thread: from any other thread the save
    // waits until the message thread is between two messages, so it neither
    // reads the model while the message thread changes it nor overtakes a
    // restore posted before it.
    std::optional<juce::MessageManagerLock> messageThreadLock;
    if (!juce::MessageManager::existsAndIsCurrentThread())
        messageThreadLock.emplace();
    saveRoom();
    roomNotOpened_ = sessionRoom_->isRequestUnopened();
    // The standalone application keeps the open room's name with its
    // session: should the room's folder go, the next start can still name
    // the room to the user. A room the session names but could not open
    // keeps the name it was kept under.
    const auto uuid = room.getUuidValue().get();
    if (wrapperType == wrapperType_Standalone && uuid && sessionRoom_->get() == uuid)
        rememberStandaloneRoomName(*uuid, room.getNameValue().get());
    const std::string text = core::serializeSessionState(sessionRoom_->get());
    destData.reset();
    if (!text.empty())
        destData.append(text.data(), text.size());
}

void PluginProcessor::setStateInformation(const void* data, int sizeInBytes) {
    try {
        restoreState(data, sizeInBytes);
    } catch (...) {
        // Out of memory: the state stays as it was.
    }
}

void PluginProcessor::restoreState(const void* data, int sizeInBytes) {
    restoresAsked_.fetch_add(1, std::memory_order_acq_rel);
    std::string text;
    if (data != nullptr && sizeInBytes > 0) {
        const auto* bytes = static_cast<const char*>(data);
        const auto size = static_cast<std::size_t>(sizeInBytes);
        text.assign(bytes, std::find(bytes, bytes + size, '\0'));
    }
    if (juce::MessageManager::existsAndIsCurrentThread()) {
        restore(text);
        return;
    }
    juce::MessageManager::callAsync([token = self_, text = std::move(text)] {
        if (*token != nullptr)
            (*token)->restore(text);
    });
}

void PluginProcessor::restore(const std::string& text) {
    try {
        const std::optional<std::string> uuid = core::deserializeSessionState(text);
        if (uuid) {
            if (room.getUuidValue().get() != uuid)
                saveRoom();
            sessionRoom_->request(*uuid);
            roomLoader_->load(*uuid);
            noteUnopenedRoom(*uuid);
        }
    } catch (...) {
        // A load that ran out of memory leaves what it had done; it is
        // never the host's exception.
    }
    ++restoresDone_;
    settleClock_->wake();
}

void PluginProcessor::saveRoom() {
    // A room that has not changed since room.json last held it needs no
    // write: the autosave usually wrote it already, and a large room takes
    // long to write, while hosts ask for the state on their own autosave.
    if (!room.hasUnsavedChanges())
        return;
    roomSaver_->save();
    roomSaveFailed_ = !appState.getRoomSaveFaultValue().get().empty();
}

void PluginProcessor::noteUnopenedRoom(const std::string& uuid) {
    roomNotOpened_ = sessionRoom_->isRequestUnopened();
    if (!roomNotOpened_) {
        appState.getRoomOpenFaultValue().set("");
        return;
    }
    const bool standalone = wrapperType == wrapperType_Standalone;
    AppDataDirectoryAdapter directory;
    const core::UnopenedRoom unopened =
        core::inspectUnopenedRoom(directory, JsonSerializerAdapter(), uuid,
                                  standalone ? standaloneRoomName(uuid) : std::nullopt);
    appState.getRoomOpenFaultValue().set(
        core::describeUnopenedRoom(unopened, standalone ? core::InstanceHost::StandaloneApplication
                                                        : core::InstanceHost::PluginHost));
}

unsigned PluginProcessor::getRoomStorageFaults() const noexcept {
    return (roomNotOpened_ ? kRoomNotOpened : 0u) | (roomSaveFailed_ ? kRoomSaveFailed : 0u) |
           (hasRenderFault() ? kRenderUnfinished : 0u);
}

void PluginProcessor::setIComponentHandler(Steinberg::FUnknown* handler) {
    hostHandler_.set(handler);
}

std::int32_t PluginProcessor::queryIAudioProcessor(const Steinberg::TUID iid, void** obj) {
    // The VST3 result codes: kResultOk is 0, kNoInterface -1.
    if (std::memcmp(iid, kInterfaceId, sizeof kInterfaceId) == 0) {
        *obj = static_cast<IRoomStorageQuery*>(this);
        return 0;
    }
    *obj = nullptr;
    return -1;
}

} // namespace tk::qel

// The host entry: JUCE's wrappers call this once per instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new tk::qel::PluginProcessor();
}
