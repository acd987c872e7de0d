#pragma once

namespace tk::qel::core {

class ISamplePlayer;

// The player of each MIDI key.
class IKeyedSamplePlayers {
public:
    virtual ~IKeyedSamplePlayers() = default;
    // [any thread] The player of a key 0..127 (the MIDI dispatch asks on the
    // audio thread).
    virtual ISamplePlayer& playerForKey(int key) = 0;
};

} // namespace tk::qel::core
