#pragma once

namespace tk::uicore {

// How strongly an unavailable button still shows: plate, border and label or
// glyph alike, so every kind of button looks unavailable in the same way.
inline constexpr float kDisabledOpacity = 0.4f;

} // namespace tk::uicore
