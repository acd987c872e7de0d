#pragma once

#include <cstddef>

namespace tk::qel::core {

// Bounds on room.json text. The reader refuses longer or deeper text as text
// that does not parse, so a hostile file can neither exhaust the stack nor
// memory; the saver never writes text the reader would refuse. A room made
// in the editor stays far below both: its deepest value (a trajectory
// point's coordinate) is six levels down, and a thousand gestures of a
// thousand nodes would not reach the size.
inline constexpr std::size_t kMaxRoomJsonBytes = std::size_t{16} * 1024 * 1024;
inline constexpr int kMaxRoomJsonDepth = 64;

} // namespace tk::qel::core
