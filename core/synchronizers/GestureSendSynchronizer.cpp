/*
 * Binds the send value to ISend::setSend through the group base class, with decibelsToLinearGain
 * as the conversion.
 */
#include "core/synchronizers/GestureSendSynchronizer.h"

#include "core/model/sound/DecibelConversion.h"

namespace tk::qel::core {

GestureSendSynchronizer::GestureSendSynchronizer(IValue<float>& send, ISend& target)
    : ValueGroupSynchronizer({&send}, target, {&ISend::setSend}, decibelsToLinearGain) {}

} // namespace tk::qel::core
