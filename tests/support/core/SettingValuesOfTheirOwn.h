#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>

#include "core/model/settings/Setting.h"
#include "support/core/AnotherSettingValue.h"

namespace tk::qel::test {

// A value the model takes for `setting`, unlike its initial value and, for
// numbers, unlike the values the other settings of a record get: `ordinal`
// counts the settings of the record, and each number sits at its own
// fraction of its range. A value that turns up in another setting's field,
// or a setting left at its initial value, then shows.
template <typename Setting>
typename Setting::Value valueOfItsOwn(const Setting& setting, std::size_t ordinal) {
    using T = typename Setting::Value;
    const T initial = core::initialValueOf(setting);
    if constexpr (std::is_same_v<T, float>) {
        // 0.618... apart: no two ordinals share a fraction.
        float fraction = std::fmod(0.1f + 0.618034f * static_cast<float>(ordinal), 1.0f);
        float value = setting.range.low + (setting.range.high - setting.range.low) * fraction;
        if (value == initial)
            value = anotherSettingValue(setting, value);
        return value;
    } else if constexpr (std::is_same_v<T, int>) {
        const int span = setting.range.high - setting.range.low + 1;
        const int value = setting.range.low + static_cast<int>((ordinal * 37 + 5) % span);
        return value == initial ? anotherSettingValue(setting, value) : value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Also a plain file name, for a setting that takes only those.
        return std::string(setting.key) + "-" + std::to_string(ordinal) + ".wav";
    } else {
        return anotherSettingValue(setting, initial);
    }
}

// A record (GestureData, RoomState) whose every setting of `settings` holds a
// value of its own, walking the declarations: a setting declared later is in
// it too.
template <typename Record, typename Table>
Record recordOfOwnValues(const Table& settings) {
    Record record;
    std::size_t ordinal = 0;
    core::forEachSetting(settings, [&record, &ordinal](const auto& setting) {
        setting.slotOf(record) = valueOfItsOwn(setting, ordinal++);
    });
    return record;
}

} // namespace tk::qel::test
