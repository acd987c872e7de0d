#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

#include "core/model/room/Room.h"
#include "core/model/room/RoomSettings.h"
#include "core/model/room/RoomState.h"
#include "core/presets/RoomProperties.h"
#include "support/core/AnotherSettingValue.h"

namespace tk::qel::test {

// What a new room named `name`, made with the room editor's `properties`,
// holds for `setting`: the name, its property, or else the value the
// setting's declaration starts a room with.
template <typename Setting>
typename Setting::Value newRoomValueOf(const Setting& setting, const std::string& name,
                                       const core::RoomProperties& properties) {
    using T = typename Setting::Value;
    if constexpr (std::is_same_v<T, std::string>) {
        if (setting.data == core::kRoomName.data)
            return name;
    }
    if constexpr (std::is_same_v<T, float>) {
        for (std::size_t i = 0; i < core::kRoomPropertyCount; ++i)
            if (setting.data == core::kRoomPropertySettings[i].data)
                return properties[i];
    }
    return core::initialValueOf(setting);
}

// Moves every setting of `room` away from what the new room will hold, so
// that a setting the new-room path leaves alone shows.
inline void moveEveryRoomSettingAway(core::Room& room, const std::string& name,
                                     const core::RoomProperties& properties) {
    core::forEachSetting(core::kRoomSettings, [&](const auto& setting) {
        setting.valueOf(room).set(
            anotherSettingValue(setting, newRoomValueOf(setting, name, properties)));
    });
}

// Every setting of the open room is what the new room holds.
inline void expectNewRoomSettings(const core::Room& room, const std::string& name,
                                  const core::RoomProperties& properties) {
    core::forEachSetting(core::kRoomSettings, [&](const auto& setting) {
        EXPECT_EQ(setting.valueOf(room).get(), newRoomValueOf(setting, name, properties))
            << setting.key;
    });
}

// Every setting of the new room's room.json, as read, is what the new room
// holds.
inline void expectNewRoomSettings(const core::RoomState& stored, const std::string& name,
                                  const core::RoomProperties& properties) {
    core::forEachSetting(core::kRoomSettings, [&](const auto& setting) {
        const auto& slot = setting.slotOf(stored);
        ASSERT_TRUE(slot.has_value()) << setting.key;
        EXPECT_EQ(*slot, newRoomValueOf(setting, name, properties)) << setting.key;
    });
}

} // namespace tk::qel::test
