/*
 * Creates one observable level per entry of kMixSettings, so that table and indexOf must agree in
 * order.
 */
#include "core/model/gesture/Mixer.h"

#include "core/factory/IValueFactory.h"
#include "core/model/gesture/GestureSettings.h"

namespace tk::qel::core {

Mixer::Mixer(const IValueFactory& factory) {
    for (std::size_t i = 0; i < kMixParameterCount; ++i)
        values_[i] = factory.createFloatValue(kMixSettings[i].initial);
}

} // namespace tk::qel::core
