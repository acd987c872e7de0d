#pragma once

#include "core/model/RoomSettings.h"

namespace tk::qel::core {

// The values a new room starts with, which are also what room.json receives
// for a value the written state lacks: those the room's settings declare.
struct RoomDefaults {
    static constexpr float dimension = kInitialRoomDimension; // width, height and depth, metres
    static constexpr float masterGain = kMasterGain.initial;  // dB
    static constexpr float absorption = kAbsorption.initial;
    static constexpr float hfDamping = kHFDamping.initial;
    static constexpr float scattering = kScattering.initial;
    static constexpr float rt60 = kRT60.initial; // seconds
};

} // namespace tk::qel::core
