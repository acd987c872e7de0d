#pragma once

#include <cstdint>

// The kit's default widget colours. They are plain ARGB integers known at
// compile time, so every widget sees them initialised whatever the order in
// which static objects are constructed; a widget turns one into a
// juce::Colour where it stores its defaults.
namespace tk::uicore::styles {

// Progress and level fill, spinner glyph, waveform playhead, selection and
// fade handles, scroll-bar view thumb.
inline constexpr std::uint32_t highlight = 0xFFF7AE65;
// Progress and level track.
inline constexpr std::uint32_t background = 0xFF053D57;
// Waveform peaks, scroll-bar waveform and marked range.
inline constexpr std::uint32_t foreground = 0xFF97BCC7;
// Keyboard overlay on sounding keys (taken at alpha 0.55).
inline constexpr std::uint32_t playing = 0xFF60D184;
inline constexpr std::uint32_t iconPlate = 0xFF131822;
inline constexpr std::uint32_t iconPlateSelected = 0xFF182338;
inline constexpr std::uint32_t iconBorder = 0xFF2E3949;
inline constexpr std::uint32_t iconBorderSelected = 0xFF3A6AD8;
inline constexpr std::uint32_t iconGlyph = 0xFF75818F;
inline constexpr std::uint32_t iconGlyphSelected = 0xFFD2E6F8;

} // namespace tk::uicore::styles
