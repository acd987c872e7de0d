/*
 * Reads a player's position with NaN replaced by 0, and combines a position with the playing flag
 * to decide whether playback markers show.
 */
#include "core/engine/PlayerReadout.h"

#include <cmath>

#include "core/engine/ISamplePlayer.h"

namespace tk::qel::core {

float readPlayerPosition(const ISamplePlayer& player) {
    const float position = player.getNormalizedPosition();
    return std::isnan(position) ? 0.0f : position;
}

bool playheadActive(const ISamplePlayer& player, float position) {
    // A player paused at 0.4 counts by its position alone; one that has just started at 0 counts
    // through isPlaying.
    return position > 0.0f || player.isPlaying();
}

} // namespace tk::qel::core
