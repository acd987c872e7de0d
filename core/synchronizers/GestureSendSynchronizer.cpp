#include "core/GestureSendSynchronizer.h"

#include "core/DecibelConversion.h"

namespace tk::qel::core {

GestureSendSynchronizer::GestureSendSynchronizer(IValue<float>& send, ISend& target)
    : ValueGroupSynchronizer({&send}, target, {&ISend::setSend}, decibelsToLinearGain)
{
}

} // namespace tk::qel::core
