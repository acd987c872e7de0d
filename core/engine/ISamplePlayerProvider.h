#pragma once

namespace tk::qel::core {

class Gesture;
class ISamplePlayer;

// Finds the player bound to a gesture. [message thread]
class ISamplePlayerProvider {
public:
    virtual ~ISamplePlayerProvider() = default;
    // Throws PlayerNotFoundException "no player is bound to the gesture" when
    // the gesture has no player.
    virtual ISamplePlayer& getPlayer(Gesture& gesture) = 0;
};

} // namespace tk::qel::core
