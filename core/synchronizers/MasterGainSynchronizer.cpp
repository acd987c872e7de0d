#include "core/MasterGainSynchronizer.h"

#include "core/DecibelConversion.h"

namespace tk::qel::core {

MasterGainSynchronizer::MasterGainSynchronizer(IValue<float>& masterGain, IGain& target)
    : ValueGroupSynchronizer({&masterGain}, target, {&IGain::setGain}, decibelsToLinearGain)
{
}

} // namespace tk::qel::core
