/*
 * Wraps a reverb tail made by a factory and keeps a copy of the room settings beside it. The apply
 * methods write both the copy and the live tail, so prepare() can replace the tail and hand the
 * new one the same room. Audio and readiness queries pass straight through to the tail.
 */
#include "audio/ReverbTailProcessor.h"

#include "dsp/base/IFactory.h"
#include "dsp/reverb/IReverbTailProcessor.h"

namespace tk::qel::audio {

ReverbTailProcessor::ReverbTailProcessor(float sampleRate, std::size_t blockSize,
                                         const dsp::IFactory& factory) {
    // Creates the tail, which the other methods use without a null test.
    prepare(sampleRate, blockSize, factory);
}

ReverbTailProcessor::~ReverbTailProcessor() = default;

void ReverbTailProcessor::prepare(float sampleRate, std::size_t blockSize,
                                  const dsp::IFactory& factory) {
    // The response depends on the room and the rate only: a prepare that
    // keeps both (the engine always runs at its own rate and chunk size)
    // keeps the response and starts the sound afresh.
    if (tail_ != nullptr && sampleRate == sampleRate_ && blockSize == blockSize_) {
        // No settings are sent again here: the apply methods have already given them to this tail.
        tail_->clearHistory();
        return;
    }
    // The rate and block size are recorded only after the factory returns, so if it throws they
    // still describe the tail in place.
    tail_ = factory.createReverbTailProcessor(kChannels, blockSize, sampleRate);
    sampleRate_ = sampleRate;
    blockSize_ = blockSize;
    tail_->setRT60(std::chrono::duration<float>(settings_.rt60));
    tail_->setAmplitudeScattering(settings_.scattering);
    tail_->setAbsorption(settings_.absorption);
    tail_->setHFDamping(settings_.hfDamping);
    // The two impulse rates are constants with no apply method, so this is the one place they are
    // set.
    tail_->setStartIps(kStartImpulsesPerSecond);
    tail_->setEndIps(kEndImpulsesPerSecond);
    tail_->setRoomWidth(settings_.width);
    tail_->setRoomHeight(settings_.height);
    tail_->setRoomDepth(settings_.depth);
}

dsp::BufferView ReverbTailProcessor::process(const dsp::BufferView& input) {
    return tail_->process(input);
}

void ReverbTailProcessor::applyRoomWidth(float metres) noexcept {
    // Stored as well as forwarded; a value sent to the tail alone would be lost at the next
    // rebuild.
    settings_.width = metres;
    tail_->setRoomWidth(metres);
}

void ReverbTailProcessor::applyRoomHeight(float metres) noexcept {
    settings_.height = metres;
    tail_->setRoomHeight(metres);
}

void ReverbTailProcessor::applyRoomDepth(float metres) noexcept {
    settings_.depth = metres;
    tail_->setRoomDepth(metres);
}

void ReverbTailProcessor::applyAbsorption(float absorption) noexcept {
    settings_.absorption = absorption;
    tail_->setAbsorption(absorption);
}

void ReverbTailProcessor::applyHFDamping(float damping) noexcept {
    settings_.hfDamping = damping;
    tail_->setHFDamping(damping);
}

void ReverbTailProcessor::applyScattering(float scattering) noexcept {
    settings_.scattering = scattering;
    tail_->setAmplitudeScattering(scattering);
}

void ReverbTailProcessor::applyRT60(float seconds) noexcept {
    settings_.rt60 = seconds;
    // A float duration keeps fractions, so 1.5 stays 1.5 seconds.
    tail_->setRT60(std::chrono::duration<float>(seconds));
}

bool ReverbTailProcessor::waitUntilResponseReady(std::chrono::milliseconds timeout) {
    return tail_->waitUntilResponseReady(timeout);
}

bool ReverbTailProcessor::isResponseReady() const noexcept {
    return tail_->isResponseReady();
}

} // namespace tk::qel::audio
