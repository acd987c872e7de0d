#pragma once

#include <cstddef>

#include "core/engine/EngineConstants.h"

namespace tk::qel::core {

class IHostFrameConverter;
class IKeyedSamplePlayers;

// Turns the host's MIDI notes into timed player commands: a note starts or
// stops the player of the same key at the engine frame that corresponds to
// the note's sample position in the host block, so notes land
// sample-accurately at any host rate. Velocity and channel play no part.
//
// [audio thread] Called inside the host's process call, before the engine
// processes the block; allocates nothing, takes no lock, throws nothing.
// No state of its own.
class MidiNoteDispatcher {
public:
    MidiNoteDispatcher(IKeyedSamplePlayers& players, const IHostFrameConverter& converter);

    // Starts the key's player from its beginning at `hostOffset` host frames
    // into the current block of `hostBlockFrames` frames (a note on while the
    // player sounds restarts it). A key outside 0..127 is ignored; an offset
    // at or past the block's end is taken as the block's last frame, so a
    // malformed event can never hold the engine's later commands back.
    void noteOn(int key, std::size_t hostOffset, std::size_t hostBlockFrames) noexcept;
    // Releases the key's player at the offset, under the same rules.
    void noteOff(int key, std::size_t hostOffset, std::size_t hostBlockFrames) noexcept;

private:
    // The engine frame of a host offset clamped to the block.
    std::size_t engineFrameOf(std::size_t hostOffset, std::size_t hostBlockFrames) const noexcept;

    IKeyedSamplePlayers& players_;
    const IHostFrameConverter& converter_;
};

} // namespace tk::qel::core
