#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tk::qel {

// QEL's application icon (the one the desktop entry names), drawn at
// `size` x `size` pixels for the window manager's task bars and window
// switchers. An invalid image if the embedded drawing cannot be read.
juce::Image makeWindowIcon(int size = 128);

} // namespace tk::qel
