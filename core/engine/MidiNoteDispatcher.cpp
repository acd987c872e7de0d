/*
 * Turns a MIDI note into a play or stop call on the player of the same key. Both handlers drop a
 * key outside the MIDI range, clamp the host offset to the block and convert it to an engine frame
 * through one shared helper, so a note on and a note off at the same offset land on the same
 * frame.
 */
#include "core/engine/MidiNoteDispatcher.h"

#include "core/engine/IHostFrameConverter.h"
#include "core/engine/IKeyedSamplePlayers.h"
#include "core/engine/ISamplePlayer.h"

namespace tk::qel::core {
namespace {

bool isMidiKey(int key) noexcept {
    return key >= kLowestKey && key <= kHighestKey;
}

} // namespace

MidiNoteDispatcher::MidiNoteDispatcher(IKeyedSamplePlayers& players,
                                       const IHostFrameConverter& converter)
    : players_(players)
    , converter_(converter) {}

void MidiNoteDispatcher::noteOn(int key, std::size_t hostOffset,
                                std::size_t hostBlockFrames) noexcept {
    // The key is tested before the lookup because playerForKey is defined for 0..127 only.
    if (isMidiKey(key))
        players_.playerForKey(key).play(engineFrameOf(hostOffset, hostBlockFrames));
}

void MidiNoteDispatcher::noteOff(int key, std::size_t hostOffset,
                                 std::size_t hostBlockFrames) noexcept {
    if (isMidiKey(key))
        players_.playerForKey(key).stop(engineFrameOf(hostOffset, hostBlockFrames));
}

std::size_t MidiNoteDispatcher::engineFrameOf(std::size_t hostOffset,
                                              std::size_t hostBlockFrames) const noexcept {
    // An empty block has no last frame, and 0 - 1 in an unsigned type would wrap to the largest
    // value and defeat the clamp. With 512 frames, offset 600 becomes 511; with 0 frames, every
    // offset becomes 0.
    const std::size_t lastFrame = hostBlockFrames == 0 ? 0 : hostBlockFrames - 1;
    return converter_.toScheduledEngineFrame(hostOffset < lastFrame ? hostOffset : lastFrame);
}

} // namespace tk::qel::core
