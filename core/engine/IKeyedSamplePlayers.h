#pragma once

namespace tk::qel::core {

class ISamplePlayer;

// The player of each MIDI key.
class IKeyedSamplePlayers {
public:
    virtual ~IKeyedSamplePlayers() = default;
    // [audio thread too] The player of a key 0..127.
    virtual ISamplePlayer& playerForKey(int key) = 0;
};

} // namespace tk::qel::core
