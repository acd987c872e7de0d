#pragma once

namespace tk::qel::core {

class ISamplePlayer;

// The editor player's play position (a fraction 0..1 of its clip) as the
// transport and the playheads use it. A position that is not a number (as a
// player without a clip may publish) reads as 0, so no display ever shows or
// computes with NaN.
float readPlayerPosition(const ISamplePlayer& player);

// Whether the playback markers show: the player sounds, or a pause left it
// past the start (a stopped player is rewound to 0).
bool playheadActive(const ISamplePlayer& player, float position);

} // namespace tk::qel::core
