#pragma once

namespace tk::qel::core {

// The values a new room starts with, which are also what room.json receives
// for a value the written state lacks.
struct RoomDefaults {
    static constexpr float dimension = 12.0f; // width, height and depth, metres
    static constexpr float masterGain = 0.0f; // dB
    static constexpr float absorption = 0.2f;
    static constexpr float hfDamping = 0.4f;
    static constexpr float scattering = 0.5f;
    static constexpr float rt60 = 1.5f; // seconds
};

} // namespace tk::qel::core
