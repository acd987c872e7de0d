/*
 * Turns three room sides, sanitised as they are set, into the delay before the tail; the geometry
 * answers in milliseconds, so 30 ms becomes 30 · 0.001 · 48000 = 1440 samples.
 */
#include "dsp/reverb/ReverbTailOnsetEstimator.h"

#include "dsp/base/DspConstants.h"
#include "dsp/spatial/RoomGeometry.h"

namespace tk::dsp {

void ReverbTailOnsetEstimator::setRoomWidth(float metres) {
    width_ = RoomGeometry::sanitizedSide(metres);
}
void ReverbTailOnsetEstimator::setRoomDepth(float metres) {
    depth_ = RoomGeometry::sanitizedSide(metres);
}
void ReverbTailOnsetEstimator::setRoomHeight(float metres) {
    height_ = RoomGeometry::sanitizedSide(metres);
}

float ReverbTailOnsetEstimator::estimate() const {
    return RoomGeometry::of(width_, depth_, height_).onsetMilliseconds() * 0.001f * kSampleRate;
}

} // namespace tk::dsp
