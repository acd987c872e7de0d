/*
 * Gives a gesture record its starting curves, colour and render options, and reaches its mix
 * levels by MixParameter.
 */
#include "core/model/GestureData.h"

#include "core/curves/Curves.h"
#include "core/model/Gesture.h"

namespace tk::qel::core {

GestureData::GestureData()
    : motion(makeInitialMotion())
    , stereoWidth(makeInitialStereoWidth())
    , color(Gesture::kUnassignedColor)
    , renderOptions{true, true, true, false, false, 100.0f} {}

float GestureData::getMixValue(MixParameter parameter) const {
    // The index is not checked, so `parameter` must be one of the named values.
    return mix[static_cast<std::size_t>(parameter)];
}

void GestureData::setMixValue(MixParameter parameter, float level) {
    mix[static_cast<std::size_t>(parameter)] = level;
}

} // namespace tk::qel::core
