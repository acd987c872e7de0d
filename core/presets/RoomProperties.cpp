/*
 * Carries the seven room properties between a live room, a preset and a new room's state as one
 * array. The loops index that array and kRoomPropertySettings together, so both have to keep the
 * same order.
 */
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

// Seven floats on each side: a field added to one of the two alone stops the build here.
static_assert(sizeof(RoomPresetSettings) == sizeof(RoomProperties),
              "a preset holds one value per room property");

RoomProperties roomPropertiesOf(const RoomPresetSettings& settings) {
    return onePerProperty<RoomProperties>(settings.width, settings.height, settings.depth,
                                          settings.absorption, settings.hfDamping,
                                          settings.scattering, settings.rt60);
}

RoomState newRoomState(const std::string& name, const RoomProperties& properties) {
    RoomState state;
    // Initial values go in first: this walk also covers the seven properties, so running it after
    // the loop below would reset them.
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
