/*
 * Hands the base class one value, one setter and decibelsToLinearGain, so no update logic is
 * written here.
 */
#include "core/synchronizers/MasterGainSynchronizer.h"

#include "core/model/sound/DecibelConversion.h"

namespace tk::qel::core {

MasterGainSynchronizer::MasterGainSynchronizer(IValue<float>& masterGain, IGain& target)
    : ValueGroupSynchronizer({&masterGain}, target, {&IGain::setGain}, decibelsToLinearGain) {}

} // namespace tk::qel::core
