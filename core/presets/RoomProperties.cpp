#include "core/presets/RoomProperties.h"

#include "core/model/room/Room.h"
#include "core/presets/RoomPresetSettings.h"

namespace tk::qel::core {

RoomProperties roomPropertiesOf(const Room& room) {
    RoomProperties properties{};
    for (std::size_t i = 0; i < kRoomPropertyCount; ++i)
        properties[i] = kRoomPropertySettings[i].valueOf(room).get();
    return properties;
}

namespace {

// The properties from exactly one value each, in their order: a property
// added without its value here fails to compile instead of reading 0.
template <typename... Values>
RoomProperties onePerProperty(Values... values) {
    static_assert(sizeof...(Values) == kRoomPropertyCount, "one value per room property");
    return {values...};
}

static_assert(sizeof(RoomPresetSettings) == sizeof(RoomProperties),
              "a preset holds one value per room property");

} // namespace

RoomProperties roomPropertiesOf(const RoomPresetSettings& settings) {
    return onePerProperty(settings.width, settings.height, settings.depth, settings.absorption,
                          settings.hfDamping, settings.scattering, settings.rt60);
}

RoomState newRoomState(const std::string& name, const RoomProperties& properties) {
    RoomState state;
    forEachSetting(kRoomSettings, [&state](const auto& setting) {
        setting.slotOf(state) = initialValueOf(setting);
    });
    state.name = name;
    for (std::size_t i = 0; i < kRoomPropertyCount; ++i)
        kRoomPropertySettings[i].slotOf(state) = properties[i];
    state.gestures.emplace();
    return state;
}

void setRoomProperties(Room& room, const RoomProperties& properties) {
    for (std::size_t i = 0; i < kRoomPropertyCount; ++i)
        kRoomPropertySettings[i].valueOf(room).set(properties[i]);
}

} // namespace tk::qel::core
