/*
 * Converts between decibels and linear amplitude factors, with a floor on the way back to
 * decibels.
 */
#include "core/model/sound/Gain.h"

#include <cmath>

namespace tk::qel::core {

double Gain::decibelsToLinear(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

double Gain::linearToDecibels(double linear, double floorDb) {
    // Compared in linear terms, before the logarithm: with a floor of -60 dB, 0.001 and below,
    // zero and negatives included, give -60.
    if (linear <= decibelsToLinear(floorDb))
        return floorDb;
    return 20.0 * std::log10(linear);
}

} // namespace tk::qel::core
