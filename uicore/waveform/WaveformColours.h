#pragma once

#include <juce_graphics/juce_graphics.h>

// The kit-wide colours the waveform widgets default to. Held here as
// compile-time ARGB values until the kit's shared style header takes them
// over, so no widget can see them before static initialisation.
namespace tk::uicore::waveform_colours {

constexpr juce::uint32 kHighlight = 0xFFF7AE65;
constexpr juce::uint32 kForeground = 0xFF97BCC7;

} // namespace tk::uicore::waveform_colours
