#include "audio/MixerEngine.h"

#include <algorithm>

#include "audio/CommandRouting.h"
#include "dsp/base/BlockArithmetic.h"
#include "dsp/base/StereoView.h"

namespace tk::qel::audio {
namespace {
// Adds a view's first `frames` frames into a stereo bus: bus channel j takes
// the view's channel min(j, channels - 1).
template <typename Bus>
void addStereo(Bus& bus, const dsp::BufferView& view) noexcept {
    const std::size_t frames = std::min(view.numFrames, bus[0].size());
    for (std::size_t j = 0; j < bus.size(); ++j)
        dsp::addInto(view.channels[std::min(j, view.numChannels - 1)], bus[j].data(), frames);
}
} // namespace

MixerEngine::MixerEngine(const dsp::IFactory& factory)
    : scheduler_(rings_)
    , players_([&] {
        std::array<std::unique_ptr<SamplePlayer>, kNumPlayers> players;
        for (std::size_t i = 0; i < kNumPlayers; ++i) {
            players[i] =
                std::make_unique<SamplePlayer>(static_cast<float>(core::kEngineRate),
                                               core::kEngineChunkFrames, rings_, i, factory);
        }
        return players;
    }())
    , reverb_(static_cast<float>(core::kEngineRate), core::kEngineChunkFrames, factory) {}

MixerEngine::~MixerEngine() = default;

void MixerEngine::prepare(float hostSampleRate, std::uint64_t maxHostBlockSize,
                          const dsp::IFactory& factory) {
    // Before the players rewind: a load still pending would otherwise reach a
    // player after its preparation, and its replaced clip could not be freed.
    applyPendingCommands();
    for (const auto& player : players_)
        player->prepare(static_cast<float>(core::kEngineRate), core::kEngineChunkFrames, factory);
    reverb_.prepare(static_cast<float>(core::kEngineRate), core::kEngineChunkFrames, factory);
    output_.configure(hostSampleRate, maxHostBlockSize);
}

void MixerEngine::process(const dsp::BufferView& view) {
    scheduler_.drain(output_.getBacklogInEngineFrames());

    if (view.numFrames == 0 || view.numChannels == 0) {
        meter_.process(nullptr, 0, 0);
        return;
    }

    const std::uint64_t target =
        std::min<std::uint64_t>(output_.getMaxHostBlockSize(), view.numFrames);
    while (output_.getNumReadyFrames() < target) {
        const bool pushed = renderChunk();
        scheduler_.advance(core::kEngineChunkFrames);
        if (!pushed)
            break;
    }
    output_.pop(view);

    masterGain_.process(view.channels.data(), view.numChannels, view.numFrames);
    mute_.process(view.channels.data(), view.numChannels, view.numFrames);
    meter_.process(view.channels.data(), view.numChannels, view.numFrames);
}

void MixerEngine::applyPendingCommands() {
    AudioCommand command;
    // Each round empties the FIFO; the rings hold more than it takes at once.
    do {
        while (scheduler_.popNext(command))
            route(command);
    } while (scheduler_.drain(0) > 0);
    publishApplied();
}

void MixerEngine::processOffline(const dsp::BufferView& view,
                                 std::chrono::milliseconds reverbWait) {
    reverbWait_ = reverbWait;
    process(view);
    reverbWait_ = std::chrono::milliseconds(0);
}

bool MixerEngine::renderChunk() {
    AudioCommand command;
    bool reverbChanged = false;
    while (scheduler_.popDue(core::kEngineChunkFrames, command)) {
        reverbChanged = reverbChanged || getTarget(command.type) == CommandTarget::Reverb;
        route(command);
    }
    publishApplied();
    // Offline, the reverb plays the room it was asked for from the first
    // chunk on: a response still being made (a new room, a new instance) is
    // waited for.
    if (reverbWait_.count() > 0 && (reverbChanged || !reverb_.isResponseReady()))
        reverb_.waitUntilResponseReady(reverbWait_);

    for (auto& channel : mainBus_)
        channel.fill(0.0f);
    for (auto& channel : sendBus_)
        channel.fill(0.0f);

    for (const auto& player : players_) {
        const dsp::BufferView main = player->process(core::kEngineChunkFrames);
        if (main.numChannels == 0)
            continue;
        addStereo(mainBus_, main);
        const dsp::BufferView send = player->getSendOutput();
        if (send.numChannels > 0 && send.numFrames > 0)
            addStereo(sendBus_, send);
    }

    const dsp::BufferView wet = reverb_.process(viewOf(sendBus_));
    if (wet.numChannels > 0)
        addStereo(mainBus_, wet);

    return output_.push(viewOf(mainBus_));
}

void MixerEngine::route(const AudioCommand& command) {
    switch (getTarget(command.type)) {
    case CommandTarget::Reverb:
        applyCommand(command, reverb_);
        break;
    case CommandTarget::MasterGain:
        applyCommand(command, masterGain_);
        break;
    case CommandTarget::Mute:
        applyCommand(command, mute_);
        break;
    case CommandTarget::Player:
        // Only the players write their own index, but a stray index must
        // not reach past the array.
        if (command.target < kNumPlayers)
            applyCommand(command, *players_[command.target]);
        break;
    }
}

void MixerEngine::publishApplied() noexcept {
    appliedCommands_.store(scheduler_.getMessageCommandsHandedOut(), std::memory_order_release);
}

dsp::BufferView MixerEngine::viewOf(Bus& bus) {
    return dsp::stereoView(bus[0].data(), bus[1].data(), core::kEngineChunkFrames);
}

} // namespace tk::qel::audio
