#pragma once

#include "core/presenters/keyboard/KeyWindow.h"

namespace tk::qel::core {

// Arithmetic on the keyboard's visible window. The span (last - first) is
// kept; the window is placed within keys 0..127, and a window wider than the
// 128 keys always starts at 0.

// last - first + 1.
int keyWindowSize(const KeyWindow& window);

// The window of the same span starting at `first`, kept inside 0..127.
KeyWindow movedKeyWindow(const KeyWindow& window, int first);

// The window of the same span centred on `key` (its first key is
// key - size / 2, integer division), kept inside 0..127: a 48-key window
// centred on 69 is 45..92.
KeyWindow centredKeyWindow(const KeyWindow& window, int key);

} // namespace tk::qel::core
