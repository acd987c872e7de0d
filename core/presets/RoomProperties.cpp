#include "core/presets/RoomProperties.h"

#include "core/model/Room.h"
#include "core/presets/RoomPresetSettings.h"

namespace tk::qel::core {

RoomProperties roomPropertiesOf(const Room& room) {
    return {room.getWidthValue().get(),     room.getHeightValue().get(),
            room.getDepthValue().get(),     room.getAbsorptionValue().get(),
            room.getHFDampingValue().get(), room.getScatteringValue().get(),
            room.getRT60Value().get()};
}

RoomProperties roomPropertiesOf(const RoomPresetSettings& settings) {
    return {settings.width,     settings.height,     settings.depth, settings.absorption,
            settings.hfDamping, settings.scattering, settings.rt60};
}

void setRoomProperties(Room& room, const RoomProperties& properties) {
    room.getWidthValue().set(properties[0]);
    room.getHeightValue().set(properties[1]);
    room.getDepthValue().set(properties[2]);
    room.getAbsorptionValue().set(properties[3]);
    room.getHFDampingValue().set(properties[4]);
    room.getScatteringValue().set(properties[5]);
    room.getRT60Value().set(properties[6]);
}

} // namespace tk::qel::core
