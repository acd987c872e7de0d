/*
 * Passes each call straight to the engine player it borrows, which must therefore outlive the
 * adapter. Nothing but that reference is held here, so playback state and position are read from
 * the player at each call.
 */
#include "plugin/engine/EnginePlayerAdapter.h"

#include "audio/SamplePlayer.h"

namespace tk::qel {

EnginePlayerAdapter::EnginePlayerAdapter(audio::SamplePlayer& player)
    : player_(player) {}

void EnginePlayerAdapter::loadSample(const core::AudioClip* clip) {
    player_.loadSample(clip);
}

void EnginePlayerAdapter::loadSendSample(const core::AudioClip* clip) {
    player_.loadSendSample(clip);
}

void EnginePlayerAdapter::play() {
    player_.play();
}

void EnginePlayerAdapter::play(std::size_t frame) {
    player_.play(frame);
}

void EnginePlayerAdapter::toggle() {
    player_.toggle();
}

void EnginePlayerAdapter::stop() {
    player_.stop();
}

void EnginePlayerAdapter::stop(std::size_t frame) {
    player_.stop(frame);
}

bool EnginePlayerAdapter::isPlaying() const {
    return player_.isPlaying();
}

float EnginePlayerAdapter::getNormalizedPosition() const {
    return player_.getNormalizedPosition();
}

// The player's answer goes back unchanged. Nothing here remembers a refused clip, so after false
// the caller has to repeat the load.
bool EnginePlayerAdapter::tryLoadSample(const core::AudioClip* clip) {
    return player_.tryLoadSample(clip);
}

bool EnginePlayerAdapter::tryLoadSendSample(const core::AudioClip* clip) {
    return player_.tryLoadSendSample(clip);
}

} // namespace tk::qel
