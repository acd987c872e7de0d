#include "plugin/PluginProcessor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "audio/BinauralRenderer.h"
#include "audio/DefaultDspFactory.h"
#include "core/Factory.h"
#include "core/storage/SessionState.h"
#include "dsp/base/BufferView.h"
#include "dsp/base/Factory.h"
#include "plugin/platform/AppDataDirectoryAdapter.h"
#include "plugin/platform/AudioDecoderAdapter.h"
#include "plugin/platform/AudioEncoderAdapter.h"
#include "plugin/platform/ClockAdapter.h"
#include "plugin/platform/JsonSerializerAdapter.h"
#include "plugin/platform/RoomLockAdapter.h"
#include "plugin/platform/WorkerThreadAdapter.h"

namespace tk::qel {

namespace {

constexpr int renderStopTimeoutMs = 5000;

std::unique_ptr<core::IClock> makeClock() {
    return std::make_unique<ClockAdapter>();
}

} // namespace

PluginProcessor::PluginProcessor()
    : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true))
    , appState(core::Factory())
    , room(std::make_unique<JsonSerializerAdapter>())
    , renderQueue(makeClock(),
                  std::make_unique<WorkerThreadAdapter>("QEL binaural render", renderStopTimeoutMs),
                  std::make_unique<audio::BinauralRenderer>(audio::defaultDspFactory()),
                  renderStates)
    , mixer(renderStates, makeClock)
    , reverbDimensionsAdapter(mixer.getEngine().getCommandQueue())
    , reverbAcousticsAdapter(mixer.getEngine().getCommandQueue())
    , masterGainAdapter(mixer.getEngine().getCommandQueue())
    , outputMuteAdapter(mixer.getEngine().getCommandQueue())
    , midiNoteDispatcher(core::Factory().createMidiNoteDispatcher(
          mixer, mixer.getEngine().getHostFrameConverter()))
    , self(std::make_shared<PluginProcessor*>(this)) {
    const core::Factory factory;
    auto& roomInUse = appState.getRoomInUseValue();
    synchronizers.push_back(factory.createRoomClaimSynchronizer(std::make_unique<RoomLockAdapter>(),
                                                                room.getUuidValue(), roomInUse));
    roomLoader = factory.createRoomLoader(std::make_unique<AppDataDirectoryAdapter>(),
                                          std::make_unique<AudioDecoderAdapter>(), room, roomInUse);
    roomSaver =
        factory.createRoomSaver(std::make_unique<AppDataDirectoryAdapter>(), room, roomInUse);
    sessionRoom_ = std::make_unique<core::SessionRoomReference>(room.getUuidValue());
    synchronizers.push_back(
        factory.createReverbDimensionsSynchronizer(room.getWidthValue(), room.getHeightValue(),
                                                   room.getDepthValue(), reverbDimensionsAdapter));
    synchronizers.push_back(factory.createReverbAcousticsSynchronizer(
        room.getAbsorptionValue(), room.getHFDampingValue(), room.getScatteringValue(),
        room.getRT60Value(), reverbAcousticsAdapter));
    synchronizers.push_back(
        factory.createMasterGainSynchronizer(room.getMasterGainValue(), masterGainAdapter));
    synchronizers.push_back(factory.createRoomInUseMuteSynchronizer(roomInUse, outputMuteAdapter));
    synchronizers.push_back(factory.createGesturePoolSynchronizer(room, mixer));
    synchronizers.push_back(factory.createRoomBinauralizeSynchronizer(
        std::make_unique<core::Factory>(), std::make_unique<AppDataDirectoryAdapter>(),
        std::make_unique<AudioDecoderAdapter>(), std::make_unique<AudioEncoderAdapter>(),
        renderQueue, room, roomInUse));
}

PluginProcessor::~PluginProcessor() {
    *self = nullptr;
    midiNoteDispatcher.reset();
    while (!synchronizers.empty())
        synchronizers.pop_back();
}

const juce::String PluginProcessor::getName() const {
    return "QEL";
}

void PluginProcessor::prepareToPlay(double sampleRate, int samplesPerBlock) {
    mixer.getEngine().prepare(static_cast<float>(sampleRate),
                              static_cast<std::uint64_t>(std::max(samplesPerBlock, 0)),
                              dsp::Factory());
    setLatencySamples(static_cast<int>(mixer.getEngine().getLatencyInHostFrames()));
}

void PluginProcessor::releaseResources() {}

void PluginProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    const juce::ScopedNoDenormals noDenormals;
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
            midiNoteDispatcher->noteOn(key, offset, frames);
        else if (status == 0x80 || status == 0x90)
            midiNoteDispatcher->noteOff(key, offset, frames);
    }

    buffer.clear();
    dsp::BufferView view;
    view.numChannels = std::min(static_cast<std::size_t>(std::max(buffer.getNumChannels(), 0)),
                                dsp::BufferView::maxChannels);
    view.numFrames = frames;
    for (std::size_t channel = 0; channel < view.numChannels; ++channel)
        view.channels[channel] = buffer.getWritePointer(static_cast<int>(channel));
    mixer.getEngine().process(view);
}

bool PluginProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const {
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

double PluginProcessor::getTailLengthSeconds() const {
    return 0.0;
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
    return nullptr;
}

bool PluginProcessor::hasEditor() const {
    return false;
}

int PluginProcessor::getNumPrograms() {
    return 1;
}

int PluginProcessor::getCurrentProgram() {
    return 0;
}

void PluginProcessor::setCurrentProgram(int) {}

const juce::String PluginProcessor::getProgramName(int) {
    return {};
}

void PluginProcessor::changeProgramName(int, const juce::String&) {}

void PluginProcessor::getStateInformation(juce::MemoryBlock& destData) {
    // The room belongs to the message thread: from any other thread the save
    // waits until the message thread is between two messages, so it neither
    // reads the model while the message thread changes it nor overtakes a
    // restore posted before it.
    std::optional<juce::MessageManagerLock> messageThreadLock;
    if (!juce::MessageManager::existsAndIsCurrentThread())
        messageThreadLock.emplace();
    saveRoom();
    roomNotOpened_ = sessionRoom_->isRequestUnopened();
    const std::string text = core::serializeSessionState(sessionRoom_->get());
    destData.reset();
    if (!text.empty())
        destData.append(text.data(), text.size());
}

void PluginProcessor::setStateInformation(const void* data, int sizeInBytes) {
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
    juce::MessageManager::callAsync([token = self, text = std::move(text)] {
        if (*token != nullptr)
            (*token)->restore(text);
    });
}

void PluginProcessor::restore(const std::string& text) {
    const std::optional<std::string> uuid = core::deserializeSessionState(text);
    if (!uuid)
        return;
    if (room.getUuidValue().get() != uuid)
        saveRoom();
    sessionRoom_->request(*uuid);
    roomLoader->load(*uuid);
    roomNotOpened_ = sessionRoom_->isRequestUnopened();
}

void PluginProcessor::saveRoom() {
    const bool due = room.getUuidValue().get().has_value() && !appState.getRoomInUseValue().get();
    const bool saved = roomSaver->save();
    roomSaveFailed_ = due && !saved;
}

unsigned PluginProcessor::getRoomStorageFaults() const noexcept {
    return (roomNotOpened_ ? kRoomNotOpened : 0u) | (roomSaveFailed_ ? kRoomSaveFailed : 0u);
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
