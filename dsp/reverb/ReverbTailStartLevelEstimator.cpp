/*
 * Turns stored room sides and absorption into one level; setters pass values through RoomGeometry
 * first, and estimate() derives everything afresh, so they may come in any order.
 */
#include "dsp/reverb/ReverbTailStartLevelEstimator.h"

#include <cmath>

#include "dsp/base/DspConstants.h"
#include "dsp/spatial/RoomGeometry.h"

namespace tk::dsp {

void ReverbTailStartLevelEstimator::setRoomWidth(float metres) {
    width_ = RoomGeometry::sanitizedSide(metres);
}
void ReverbTailStartLevelEstimator::setRoomDepth(float metres) {
    depth_ = RoomGeometry::sanitizedSide(metres);
}
void ReverbTailStartLevelEstimator::setRoomHeight(float metres) {
    height_ = RoomGeometry::sanitizedSide(metres);
}
void ReverbTailStartLevelEstimator::setAbsorption(float absorption) {
    absorption_ = RoomGeometry::unitRatio(absorption);
}

float ReverbTailStartLevelEstimator::estimate() const {
    const RoomGeometry room = RoomGeometry::of(width_, depth_, height_);
    const float onsetSeconds = room.onsetMilliseconds() * 0.001f;
    const float meanFreeTime = 4.0f * room.volume / (kSpeedOfSound * room.surface);
    // The square root turns the remaining energy into an amplitude. Absorption 0 leaves
    // 0.015848933 itself; absorption 1 gives 0 for a positive exponent.
    return 0.015848933f * std::sqrt(std::pow(1.0f - absorption_, onsetSeconds / meanFreeTime));
}

} // namespace tk::dsp
