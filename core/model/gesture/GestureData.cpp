/*
 * Builds a record's starting values from the settings table, which overrides the field
 * initialisers.
 */
#include "core/model/gesture/GestureData.h"

#include "core/model/gesture/GestureSettings.h"

namespace tk::qel::core {

GestureData::GestureData() {
    forEachSetting(kGestureSettings, [this](const auto& setting) {
        setting.slotOf(*this) = initialValueOf(setting);
    });
    // The loop has just filled in the initial trajectory, so this has to come after it.
    trajectory.clear();
}

float GestureData::getMixValue(MixParameter parameter) const {
    return mix[static_cast<std::size_t>(parameter)];
}

void GestureData::setMixValue(MixParameter parameter, float level) {
    mix[static_cast<std::size_t>(parameter)] = level;
}

} // namespace tk::qel::core
