#pragma once

#include "core/model/gesture/GestureData.h"
#include "core/model/room/RoomState.h"

#include <cstdint>
#include <vector>

namespace tk::qel::test {

// The bit patterns of every float a record holds, in field order; an absent
// optional float gives a marker above the 32-bit range. Equal lists mean the
// floats are identical even where == cannot tell (-0 from +0).
std::vector<std::uint64_t> floatBits(const core::GestureData& gesture);
std::vector<std::uint64_t> floatBits(const core::RoomState& state);

} // namespace tk::qel::test
