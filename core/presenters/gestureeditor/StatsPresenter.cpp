/*
 * Turns a gesture's curves, its duration and the room size into four formatted texts. A change of
 * any of the six subscribed values leads to the same update, which ignores the delivered value,
 * reads the inputs again and rewrites all four rows. The raster is held by reference and not
 * subscribed to, so it must already match the trajectory when update runs.
 */
#include "core/presenters/gestureeditor/StatsPresenter.h"

#include <cmath>
#include <cstdio>

#include "core/curves/GestureStatistics.h"

namespace tk::qel::core {
namespace {

std::string oneDecimal(float value) {
    // The longest finite float needs a sign, 39 digits, a point and one decimal, which fits in 64
    // characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// "<|v| to one decimal> m <word>": the word for the sign of v rounded to one
// decimal (halves away from zero), so a value that rounds to -0.0 takes the
// positive word.
std::string directed(float value, const char* negativeWord, const char* positiveWord) {
    // For example, -0.04 scales to -0.4, rounds to -0.0 and is not below zero, so it gives "0.0 m"
    // with the positive word, while -1.23 gives "1.2 m" with the negative word.
    const float rounded = std::round(value * 10.0f) / 10.0f;
    return oneDecimal(std::fabs(rounded)) + " m " + (rounded < 0.0f ? negativeWord : positiveWord);
}

} // namespace

StatsPresenter::StatsPresenter(IStatsDisplay& display, const TrajectoryRaster& raster,
                               IValue<std::vector<TrajectoryNode>>& trajectory,
                               IValue<std::vector<MotionNode>>& motion, IValue<float>& duration,
                               IValue<float>& width, IValue<float>& height, IValue<float>& depth)
    : display_(display)
    , raster_(raster)
    , trajectory_(trajectory)
    , motion_(motion)
    , duration_(duration)
    , width_(width)
    , height_(height)
    , depth_(depth) {
    subscriptions_.add(trajectory_, this);
    subscriptions_.add(motion_, this);
    subscriptions_.add(duration_, this);
    subscriptions_.add(width_, this);
    subscriptions_.add(height_, this);
    subscriptions_.add(depth_, this);
    update();
}

void StatsPresenter::valueChanged(std::vector<TrajectoryNode>) {
    update();
}

void StatsPresenter::valueChanged(std::vector<MotionNode>) {
    update();
}

// Duration, width, height and depth share this overload, so the number alone does not tell which
// of them changed.
void StatsPresenter::valueChanged(float) {
    update();
}

void StatsPresenter::update() {
    const GestureStatistics s = computeGestureStatistics(raster_, motion_.get(), duration_.get(),
                                                         width_.get(), height_.get(), depth_.get());
    display_.setPathLength(oneDecimal(s.pathLength) + " m");
    display_.setTravel(oneDecimal(s.ascent) + " m / " + oneDecimal(s.descent) + " m");
    display_.setSpeed(oneDecimal(s.averageSpeed) + " / " + oneDecimal(s.peakSpeed) + " m/s");
    // Negative x reads as left and negative z as front; the centroid's height has no part in this
    // row.
    display_.setCentroid(directed(s.centroid.x, "left", "right") + ", " +
                         directed(s.centroid.z, "front", "back"));
}

} // namespace tk::qel::core
