#pragma once

#include <cstdint>

namespace tk::qel::test {

// Whether the X server shows `window` (a native window handle) on the
// display named by DISPLAY: mapped, with every ancestor mapped. Real input
// sent before that misses the window, however long a test paused. Kept apart
// from JUCE's headers, which clash with Xlib's macros. [any thread]
bool isWindowViewable(std::uintptr_t window);

} // namespace tk::qel::test
