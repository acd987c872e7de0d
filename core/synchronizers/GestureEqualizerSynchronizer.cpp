/*
 * Hands three band values, three setters and one decibel conversion to the shared base; values and
 * setters both run low, mid, high, and must stay in that order.
 */
#include "core/synchronizers/GestureEqualizerSynchronizer.h"

#include "core/model/sound/DecibelConversion.h"

namespace tk::qel::core {

GestureEqualizerSynchronizer::GestureEqualizerSynchronizer(IValue<float>& low, IValue<float>& mid,
                                                           IValue<float>& high, IEqualizer& target)
    : ValueGroupSynchronizer(
          {&low, &mid, &high}, target,
          {&IEqualizer::setLowGain, &IEqualizer::setMidGain, &IEqualizer::setHighGain},
          decibelsToLinearBand) {}

} // namespace tk::qel::core
