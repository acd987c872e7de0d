#pragma once

namespace tk::qel::core {

// Everything a room size preset sets on a room: the size in metres and the
// acoustics of the preset's wall material.
struct RoomPresetSettings {
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    float absorption = 0.0f;
    float hfDamping = 0.0f;
    float scattering = 0.0f;
    float rt60 = 0.0f;

    friend bool operator==(const RoomPresetSettings&, const RoomPresetSettings&) = default;
};

} // namespace tk::qel::core
