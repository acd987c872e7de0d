#pragma once

#include <cstddef>

namespace tk::qel::core {

// Bounds on room.json text, one for reading and writing alike. The reader
// refuses longer or deeper text as text that does not parse, so a hostile
// file can neither exhaust the stack nor memory (a parse of the longest text
// holds at most about a gigabyte of values); and it refuses a room whose own
// written text would pass the bound (the writer lays out what compact text
// gives it at up to a few times the size), so whatever opens can be saved and
// opened again. A room made in the editor stays far below both: its deepest
// value (a trajectory point's coordinate) is six levels down, and a room of
// 100,000 trajectory nodes is written in about 50 MB.
inline constexpr std::size_t kMaxRoomJsonBytes = std::size_t{64} * 1024 * 1024;
inline constexpr int kMaxRoomJsonDepth = 64;

} // namespace tk::qel::core
