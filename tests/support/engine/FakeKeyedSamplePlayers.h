#pragma once

#include <array>

#include "core/engine/IKeyedSamplePlayers.h"
#include "support/engine/FakeSamplePlayer.h"

namespace tk::qel::test {

// 128 fake players, one per MIDI key.
class FakeKeyedSamplePlayers : public core::IKeyedSamplePlayers {
public:
    // The key must be 0..127.
    core::ISamplePlayer& playerForKey(int key) override {
        return players.at(static_cast<std::size_t>(key));
    }

    std::array<FakeSamplePlayer, 128> players;
};

} // namespace tk::qel::test
