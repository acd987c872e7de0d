/*
 * Makes the five mixer levels through the value factory, which thereby decides the concrete type
 * behind each IValue.
 */
#include "core/model/Mixer.h"

#include "core/factory/IValueFactory.h"

namespace tk::qel::core {

Mixer::Mixer(const IValueFactory& factory)
    : gain_(factory.createFloatValue(0.0f))
    , low_(factory.createFloatValue(0.0f))
    , mid_(factory.createFloatValue(0.0f))
    , high_(factory.createFloatValue(0.0f))
    , send_(factory.createFloatValue(0.0f)) {}

} // namespace tk::qel::core
