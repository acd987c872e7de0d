#pragma once

namespace tk::qel::core {
class IEqualizer;
class IGain;
class ISamplePlayer;
class ISend;
} // namespace tk::qel::core

namespace tk::qel {

// The engine's gesture-editor player as the column uses it: one player seen
// through its four interfaces. The views may not include the engine, so the
// edit view hands them over with editorPlayerOf(engine player).
// [message thread]
struct EditorPlayer {
    core::ISamplePlayer& player;
    core::IEqualizer& equalizer;
    core::IGain& gain;
    core::ISend& send;
};

// Any object that is all four at once, such as the engine's player.
template <typename Player>
EditorPlayer editorPlayerOf(Player& player) {
    return {player, player, player, player};
}

} // namespace tk::qel
