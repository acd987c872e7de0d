#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tk::uicore {

// The one font of the widget kit, Roboto Condensed from the embedded TrueType
// resource, at the height JUCE gives a font made from a typeface (14). Made on
// first use (safe against a concurrent first call) and kept until the process
// ends; every user copies it and sets the height it needs.
const juce::Font& getRobotoCondensed();

} // namespace tk::uicore
