/*
 * Pure window arithmetic, in which centring is a move to a computed first key and so shares its
 * clamping.
 */
#include "core/presenters/keyboard/KeyWindowFunctions.h"

#include <algorithm>

#include "core/engine/EngineConstants.h"

namespace tk::qel::core {

namespace {} // namespace

int keyWindowSize(const KeyWindow& window) {
    return window.last - window.first + 1;
}

KeyWindow movedKeyWindow(const KeyWindow& window, int first) {
    const int span = window.last - window.first;
    // The highest allowed first key: 127 - 47 = 80 for a 48-key window, and 0 when the window is
    // too wide to fit.
    const int top = std::max(kHighestKey - span, 0);
    const int newFirst = std::min(std::max(first, 0), top);
    return KeyWindow{newFirst, newFirst + span};
}

KeyWindow centredKeyWindow(const KeyWindow& window, int key) {
    return movedKeyWindow(window, key - keyWindowSize(window) / 2);
}

} // namespace tk::qel::core
