/*
 * Takes commands for one voice and turns them into chunks of sound. The public setters wrap their
 * arguments in an AudioCommand and push it into a ring; the matching apply operations change the
 * audio thread's state, and process() reads that state once per chunk. It renders main and send
 * from the same position, equalises them together, applies any release and then moves the position
 * on. A timed restart splits the voice in two, and renderWithFade() sums both until the old one is
 * done. Start and stop offsets count from the start of the next processed chunk, so they must be
 * applied before it.
 */
#include "audio/SamplePlayer.h"

#include <algorithm>

// publish() stores both atomics on the audio thread, where an atomic built on a lock could block.
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<float>::is_always_lock_free);

namespace tk::qel::audio {

SamplePlayer::SamplePlayer(float sampleRate, std::size_t blockSize, CommandRings& commandRings,
                           std::uint64_t index, const dsp::IFactory& /*factory*/)
    : mainUnit_(blockSize)
    , sendUnit_(blockSize)
    , fadeMainUnit_(blockSize)
    , fadeSendUnit_(blockSize)
    , fadeEnvelope_(sampleRate, blockSize)
    , equalizer_(sampleRate)
    , commandRings_(commandRings)
    , index_(index)
    , envelope_(sampleRate, blockSize)
    , sendCopy_(blockSize)
    , mainCopy_(blockSize) {}

// The ring passed in must be the one owned by the calling thread, since each ring allows a single
// producer. False means the ring was full and nothing was queued.
bool SamplePlayer::push(AudioCommandQueue& ring, AudioCommand::Type type, float value,
                        const core::AudioClip* clip, std::uint64_t frame) noexcept {
    return ring.tryPush(AudioCommand::forPlayer(type, index_, value, clip, frame));
}

bool SamplePlayer::tryLoadSample(const core::AudioClip* clip) {
    return push(commandRings_.messageThread, AudioCommand::Type::LoadClip, 0.0f, clip);
}

bool SamplePlayer::tryLoadSendSample(const core::AudioClip* clip) {
    return push(commandRings_.messageThread, AudioCommand::Type::LoadSendClip, 0.0f, clip);
}

void SamplePlayer::loadSample(const core::AudioClip* clip) {
    tryLoadSample(clip);
}

void SamplePlayer::loadSendSample(const core::AudioClip* clip) {
    tryLoadSendSample(clip);
}

void SamplePlayer::play() {
    push(commandRings_.messageThread, AudioCommand::Type::Play);
}

void SamplePlayer::play(std::size_t frame) {
    push(commandRings_.audioThread, AudioCommand::Type::PlayAt, 0.0f, nullptr, frame);
}

void SamplePlayer::toggle() {
    push(commandRings_.messageThread, AudioCommand::Type::Toggle);
}

void SamplePlayer::stop() {
    push(commandRings_.messageThread, AudioCommand::Type::Stop);
}

void SamplePlayer::stop(std::size_t frame) {
    push(commandRings_.audioThread, AudioCommand::Type::StopAt, 0.0f, nullptr, frame);
}

bool SamplePlayer::isPlaying() const {
    return publishedPlaying_.load(std::memory_order_acquire);
}

float SamplePlayer::getNormalizedPosition() const {
    return publishedPosition_.load(std::memory_order_acquire);
}

void SamplePlayer::setLowGain(float gain) {
    push(commandRings_.messageThread, AudioCommand::Type::LowGain, gain);
}

void SamplePlayer::setMidGain(float gain) {
    push(commandRings_.messageThread, AudioCommand::Type::MidGain, gain);
}

void SamplePlayer::setHighGain(float gain) {
    push(commandRings_.messageThread, AudioCommand::Type::HighGain, gain);
}

void SamplePlayer::setGain(float gain) {
    push(commandRings_.messageThread, AudioCommand::Type::PlayerGain, gain);
}

void SamplePlayer::setSend(float level) {
    push(commandRings_.messageThread, AudioCommand::Type::Send, level);
}

// Leaves playing_ alone, so a voice that is playing goes on from the top of the new clip.
void SamplePlayer::applyLoadClip(const core::AudioClip* clip) noexcept {
    // The replaced clip is freed once the engine has applied this load: no
    // fade may read it any more.
    fading_ = false;
    fadeMainUnit_.applyClip(clip);
    mainUnit_.applyClip(clip);
    position_ = 0;
}

// Keeps position_, so a send clip loaded during playback joins at the main clip's current frame.
void SamplePlayer::applyLoadSendClip(const core::AudioClip* clip) noexcept {
    fading_ = false;
    fadeSendUnit_.applyClip(clip);
    sendUnit_.applyClip(clip);
}

void SamplePlayer::applyPlay() noexcept {
    // Resumes a paused player where it stands, keeps a sounding one going, and
    // restarts from the top one that is stopping.
    if (stopOffset_ != kNoStop || envelope_.isActive())
        position_ = 0;
    playing_ = true;
    stopOffset_ = kNoStop;
    envelope_.reset();
}

void SamplePlayer::applyPlay(std::uint64_t offset) noexcept {
    // A voice that has sounded fades out from the new note's frame; one that
    // was only about to start is simply replaced.
    if (playing_ && position_ > 0)
        startFade(stopOffset_ < offset ? stopOffset_ : offset);
    playing_ = true;
    position_ = 0;
    startOffset_ = offset;
    stopOffset_ = kNoStop;
    envelope_.reset();
}

// Pausing keeps position_ and runs no release; the next process() is simply silent.
void SamplePlayer::applyToggle() noexcept {
    playing_ = !playing_;
    if (playing_) {
        stopOffset_ = kNoStop;
        envelope_.reset();
    }
}

// A playing voice stays playing_ until its release, begun at frame 0 of the next chunk, has run
// out. A paused one has nothing to release and is only rewound.
void SamplePlayer::applyStop() noexcept {
    if (playing_)
        stopOffset_ = 0;
    else
        position_ = 0;
}

void SamplePlayer::applyStop(std::uint64_t offset) noexcept {
    stopOffset_ = offset;
}

void SamplePlayer::applyLowGain(float gain) noexcept {
    equalizer_.setLowGain(gain);
}

void SamplePlayer::applyMidGain(float gain) noexcept {
    equalizer_.setMidGain(gain);
}

void SamplePlayer::applyHighGain(float gain) noexcept {
    equalizer_.setHighGain(gain);
}

// The fade units take the gain too, so a replaced voice follows a gain change while it fades.
void SamplePlayer::applyGain(float gain) noexcept {
    mainUnit_.applyGain(gain);
    sendUnit_.applyGain(gain);
    fadeMainUnit_.applyGain(gain);
    fadeSendUnit_.applyGain(gain);
}

void SamplePlayer::startFade(std::uint64_t hold) noexcept {
    fadePosition_ = position_;
    // A voice already in its release hands that release on instead of starting another, and needs
    // no hold.
    if (envelope_.isActive()) {
        fadeEnvelope_.continueFrom(envelope_);
        fadeHold_ = 0;
    } else {
        fadeEnvelope_.start();
        fadeHold_ = hold;
    }
    fading_ = true;
}

dsp::BufferView SamplePlayer::renderWithFade(std::size_t frames, std::size_t start,
                                             const float* gains) {
    const float* fadeGains = fadeEnvelope_.fill(
        frames, static_cast<std::size_t>(std::min<std::uint64_t>(fadeHold_, frames)));
    // The hold counts only within the first chunk of the fade; later chunks fade from their first
    // frame.
    fadeHold_ = 0;
    const std::size_t count = frames - start;
    const dsp::BufferView oldMain = fadeMainUnit_.render(fadePosition_, frames);
    const dsp::BufferView oldSend = fadeSendUnit_.render(fadePosition_, frames);
    const dsp::BufferView newMain = mainUnit_.render(position_, count);
    const dsp::BufferView newSend = sendUnit_.render(position_, count);
    const auto mix = [&](const dsp::BufferView& sum, const dsp::BufferView& voice) {
        for (std::size_t c = 0; c < sum.numChannels; ++c) {
            float* out = sum.channels[c];
            for (std::size_t i = 0; i < frames; ++i)
                out[i] *= fadeGains[i];
            if (voice.numChannels == 0)
                continue;
            const float* in = voice.channels[c];
            // Gains are indexed by chunk frame, the voice by its own. With 512 frames and start
            // 100, count is 412 and in[0] lands on out[100], scaled by gains[100].
            for (std::size_t i = 0; i < count; ++i)
                out[start + i] += in[i] * (gains != nullptr ? gains[start + i] : 1.0f);
        }
    };
    mix(oldMain, newMain);
    mix(oldSend, newSend);
    // The equaliser has one memory per channel, so it must run once per chunk, over the sum; a
    // pass per voice would mix up their filter histories.
    equalise(oldMain, oldSend);
    if (oldSend.numChannels != 0)
        sendOutput_ = sendCopy_.write(oldSend, 0, frames, frames, nullptr, sendLevel_);

    const std::uint64_t total = fadeMainUnit_.getNumFrames();
    // Advances to the clip's end at most: at 900 of 1000 frames, a 512-frame chunk adds 100. The
    // inner min keeps the unsigned subtraction from wrapping.
    fadePosition_ += std::min<std::uint64_t>(total - std::min(total, fadePosition_), frames);
    if (!fadeEnvelope_.isActive() || fadePosition_ >= total)
        fading_ = false;
    return mainCopy_.write(oldMain, 0, frames, frames, nullptr, 1.0f);
}

void SamplePlayer::applySend(float level) noexcept {
    sendLevel_ = level;
}

dsp::BufferView SamplePlayer::process(std::size_t frames) {
    // An idle player's chunk stays at two atomic stores and the empty view it
    // returns: the send view is cleared only when it holds channels.
    if (sendOutput_.numChannels != 0)
        sendOutput_ = {};
    if (!playing_) {
        publish();
        return {};
    }
    const std::uint64_t total = mainUnit_.getNumFrames();
    // The main clip alone decides whether there is anything to play; a send clip without one stays
    // silent.
    if (total == 0) {
        playing_ = false;
        envelope_.reset();
        publish();
        return {};
    }

    // The clamp keeps frames - start from wrapping below zero.
    const auto start = static_cast<std::size_t>(std::min<std::uint64_t>(frames, startOffset_));
    const std::uint64_t stop = stopOffset_;
    startOffset_ = 0;
    stopOffset_ = kNoStop;
    // Read before start() makes the envelope active, to tell a new release from a running one.
    // With 512 frames and a stop at 100, the gains hold for 100 frames and then fall; the next
    // chunk continues with no hold, and a further stop does not restart the release.
    const bool wasReleasing = envelope_.isActive();
    const bool releasing = stop < frames || wasReleasing;
    const float* gains = nullptr;
    if (releasing) {
        std::size_t hold = 0;
        if (!wasReleasing) {
            envelope_.start();
            hold = static_cast<std::size_t>(std::min<std::uint64_t>(frames, stop));
        }
        gains = envelope_.fill(frames, hold);
    }

    const std::size_t count = frames - start;
    dsp::BufferView output;
    if (fading_) {
        output = renderWithFade(frames, start, gains);
    } else {
        const dsp::BufferView main = mainUnit_.render(position_, count);
        const dsp::BufferView send = sendUnit_.render(position_, count);
        equalise(main, send);
        if (send.numChannels != 0)
            sendOutput_ = sendCopy_.write(send, start, count, frames, gains, sendLevel_);
        // A voice that fills the whole chunk at full gain needs no shifting or envelope, so the
        // unit's own view is returned without a copy.
        output = start == 0 && !releasing
                     ? main
                     : mainCopy_.write(main, start, count, frames, gains, 1.0f);
    }

    // position_ never passes total: a load rewinds it and this step clamps it, so total -
    // position_ cannot wrap.
    position_ += std::min<std::uint64_t>(total - position_, count);
    if ((releasing && !envelope_.isActive()) || position_ >= total)
        stopNow();
    // Comes after stopNow(), so the chunk that ends a voice already reports it stopped at position
    // 0.
    publish();
    return output;
}

void SamplePlayer::equalise(const dsp::BufferView& main, const dsp::BufferView& send) noexcept {
    // Both units render the same frame count; the main unit always has two
    // channels here (a player without a main clip stopped before rendering).
    dsp::BufferView channels = main;
    // Without a send, only channels 0 and 1 are filtered, and the equaliser keeps the memory of
    // the other two as it was.
    if (send.numChannels != 0) {
        channels.channels[2] = send.channels[0];
        channels.channels[3] = send.channels[1];
        channels.numChannels = 4;
    }
    equalizer_.processInPlace(channels);
}

void SamplePlayer::stopNow() noexcept {
    playing_ = false;
    position_ = 0;
    envelope_.reset();
    fading_ = false;
}

void SamplePlayer::publish() noexcept {
    // The position is a fraction of the dry sound (the send clip), which the
    // render outlasts by its reverberant tail; of the main clip when there is
    // no send clip. Without either the position is 0, never a division by 0.
    const std::uint64_t sendFrames = sendUnit_.getNumFrames();
    const std::uint64_t length = sendFrames != 0 ? sendFrames : mainUnit_.getNumFrames();
    // With a send clip of 48000 frames, position 24000 gives 0.5, and the value stays at 1 from
    // 48000 until the longer main clip ends. Dividing in double keeps frame counts above 2^24
    // exact.
    const float ratio = length == 0
                            ? 0.0f
                            : std::min(1.0f, static_cast<float>(static_cast<double>(position_) /
                                                                static_cast<double>(length)));
    // These are two separate stores, so a reader may briefly pair the new playing flag with the
    // previous position.
    publishedPlaying_.store(playing_, std::memory_order_release);
    publishedPosition_.store(ratio, std::memory_order_release);
}

void SamplePlayer::prepare(float sampleRate, std::size_t blockSize,
                           const dsp::IFactory& /*factory*/) {
    stopNow();
    // stopNow() leaves the offsets alone, and one left pending here would act on the first chunk
    // after the change.
    startOffset_ = 0;
    stopOffset_ = kNoStop;
    envelope_.prepare(sampleRate, blockSize);
    fadeEnvelope_.prepare(sampleRate, blockSize);
    fadeMainUnit_.prepare(blockSize);
    fadeSendUnit_.prepare(blockSize);
    sendCopy_.prepare(blockSize);
    mainCopy_.prepare(blockSize);
    mainUnit_.prepare(blockSize);
    sendUnit_.prepare(blockSize);
    equalizer_.prepare(sampleRate);
    // The old view refers to sendCopy_, whose buffer has just been prepared anew.
    sendOutput_ = {};
    // Lets readers see the stop at once, without waiting for the next process().
    publish();
}

} // namespace tk::qel::audio
