#pragma once

namespace tk::qel::core {

class IEqualizer;
class IGain;
class ISamplePlayer;
class ISend;

// One engine player seen through everything a gesture's binding drives: its
// clips and transport, its equaliser, gain and send. A setting the engine
// applies per gesture adds its interface here (and the engine's player
// implements it), so that nothing on the way from the engine to the binding
// changes. [message thread]
struct PlayerControls {
    ISamplePlayer& player;
    IEqualizer& equalizer;
    IGain& gain;
    ISend& send;
};

// Any object that is all of them at once, such as the engine's player.
template <typename Player>
PlayerControls playerControlsOf(Player& player) {
    return {player, player, player, player};
}

} // namespace tk::qel::core
