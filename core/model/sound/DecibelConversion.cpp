/*
 * Both conversions compute 10^(dB / 20), one in double and one in float, so their last digits may
 * differ.
 */
#include "core/model/sound/DecibelConversion.h"

#include <cmath>

#include "core/model/sound/Gain.h"

namespace tk::qel::core {

float decibelsToLinearGain(float decibels) {
    return static_cast<float>(Gain::decibelsToLinear(decibels));
}

float decibelsToLinearBand(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace tk::qel::core
