#pragma once

#include <juce_graphics/juce_graphics.h>

// The kit-wide colour the keyboard takes its playing overlay from. Held here
// as a compile-time ARGB value until the kit's shared style header takes it
// over, so no widget can see it before static initialisation.
namespace tk::uicore::keyboard_colours {

constexpr juce::uint32 kPlaying = 0xFF60D184;

} // namespace tk::uicore::keyboard_colours
