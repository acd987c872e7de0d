#pragma once

#include <cstddef>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore {

// The largest icon text accepted; the embedded icons are well under 1 kB.
inline constexpr std::size_t kMaxIconBytes = 1u << 20;

// Parses SVG icon bytes into a drawable whose strokes are all white: every
// exact, case-sensitive "currentColor" becomes "#FFFFFF" before parsing.
// Returns null for null or empty data, more than kMaxIconBytes, bytes that
// are not UTF-8, text that is not XML, XML that JUCE builds no drawable from,
// or when memory runs out while decoding. [message thread]
std::unique_ptr<juce::Drawable> loadWhiteIcon(const void* data, std::size_t size);

// Recolours an icon loaded by loadWhiteIcon. `tint` is the record of the
// colour the drawable's strokes carry now (white after loading): when it
// differs from `colour`, every use of it is replaced by `colour` and the
// record updated; otherwise, or when `drawable` is null, nothing happens. So
// an unchanged state costs one comparison per paint. [message thread]
void tintIcon(juce::Drawable* drawable, juce::Colour& tint, juce::Colour colour);

} // namespace tk::uicore
