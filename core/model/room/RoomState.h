#pragma once

#include "core/model/gesture/GestureData.h"
#include "core/model/sound/Sample.h"

#include <optional>
#include <string>
#include <vector>

namespace tk::qel::core {

// A plain copy of one room as room.json holds it. Every scalar may be absent
// (a room applying the state keeps its own value then); absent gestures leave
// the room's gestures as they are, while an empty list removes them.
struct RoomState {
    std::optional<std::string> name;
    // Metres.
    std::optional<float> width;
    std::optional<float> height;
    std::optional<float> depth;
    // dB.
    std::optional<float> masterGain;
    // Ratios 0..1.
    std::optional<float> absorption;
    std::optional<float> hfDamping;
    std::optional<float> scattering;
    // Seconds.
    std::optional<float> rt60;
    std::vector<Sample> samples;
    std::optional<std::vector<GestureData>> gestures;
    // Set by reading when anything the text held was dropped, clamped,
    // skipped or replaced by a default, so that writing the state back would
    // not give the same content; writing ignores it.
    bool repaired = false;

    // Optionals both absent or both present and equal (floats exactly), lists
    // element by element.
    friend bool operator==(const RoomState&, const RoomState&) = default;
};

} // namespace tk::qel::core
