#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace tk::tools {

// The contact-sheet section of the on-screen keyboard (every decoration and
// window position) and the three waveform widgets (view, scroll bar and the
// renderer in a box and along a path), painted from `sound` (one vector per
// channel). Needs a running JUCE GUI scope.
juce::Image drawKeyboardWaveformSheet(const std::vector<std::vector<float>>& sound);

} // namespace tk::tools
