#pragma once

namespace tk::qel::core {

// How room.json text reads as a room: not at all (it does not parse or holds
// no object), exactly, or only with repairs (something in it dropped,
// clamped, skipped or reset, which writing the room back would lose).
enum class RoomJsonCondition { Unreadable, Intact, Repaired };

} // namespace tk::qel::core
