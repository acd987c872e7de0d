/*
 * Supplies the shared base with a group of one value, its setter and the decibel conversion.
 */
#include "core/synchronizers/GestureGainSynchronizer.h"

#include "core/model/sound/DecibelConversion.h"

namespace tk::qel::core {

GestureGainSynchronizer::GestureGainSynchronizer(IValue<float>& gain, IGain& target)
    : ValueGroupSynchronizer({&gain}, target, {&IGain::setGain}, decibelsToLinearGain) {}

} // namespace tk::qel::core
