#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/model/room/RoomSettings.h"
#include "core/model/room/RoomState.h"

namespace tk::qel::core {

class Room;
struct RoomPresetSettings;

// The seven room properties the room editor edits, always in this order:
// width, height and depth (metres), absorption, HF damping and scattering
// (ratios 0..1) and RT60 (seconds).
inline constexpr std::size_t kRoomPropertyCount = 7;
using RoomProperties = std::array<float, kRoomPropertyCount>;

// The declarations of the seven properties, in this order: the room
// editor's sliders, the presets and the new-room paths take them from here.
inline constexpr std::array<RoomSetting<float>, kRoomPropertyCount> kRoomPropertySettings{
    kRoomWidth, kRoomHeight, kRoomDepth, kAbsorption, kHFDamping, kScattering, kRT60};

namespace detail {

constexpr bool sameText(const char* a, const char* b) {
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::string_view(a) == std::string_view(b);
}

// Whether each property is declared in kRoomSettings (same group and key):
// room.json holds only those, so a property left out would be edited and
// heard but never saved. A count raised without its declaration leaves an
// empty one (no key), which fails too.
constexpr bool everyPropertyIsARoomSetting() {
    for (const RoomSetting<float>& property : kRoomPropertySettings) {
        bool declared = false;
        forEachSetting(kRoomSettings, [&property, &declared](const auto& setting) {
            if (sameText(setting.group, property.group) && sameText(setting.key, property.key))
                declared = true;
        });
        if (!declared)
            return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::everyPropertyIsARoomSetting(),
              "every room property is declared in kRoomSettings, which room.json holds");

// A record of the properties (RoomProperties, RoomPresetSettings) made from
// exactly one value each, in the order above: a property added without its
// value where a record is made fails to compile instead of reading 0.
template <typename Record, typename... Values>
constexpr Record onePerProperty(Values... values) {
    static_assert(sizeof...(Values) == kRoomPropertyCount, "one value per room property");
    return Record{values...};
}

// The room's current properties.
RoomProperties roomPropertiesOf(const Room& room);
// A size preset's dimensions and its wall material's acoustics.
RoomProperties roomPropertiesOf(const RoomPresetSettings& settings);
// Sets the room's seven values in the order above; each that changes
// notifies its listeners at once.
void setRoomProperties(Room& room, const RoomProperties& properties);

// A new room as its first room.json holds it, walking every room setting:
// the name, the properties given, every other setting at its initial value
// (master gain 0 dB), no samples and an empty gesture list.
RoomState newRoomState(const std::string& name, const RoomProperties& properties);

} // namespace tk::qel::core
