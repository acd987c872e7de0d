#pragma once

#include <cstdint>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/xvfb/WindowViewable.h"

namespace tk::qel::test {

// Whether `window`, a component on the desktop, is shown by the X server:
// real input sent from now on reaches it. [message thread]
inline bool isOnScreen(juce::Component& window) {
    auto* peer = window.getPeer();
    return window.isShowing() && peer != nullptr &&
           isWindowViewable(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle()));
}

} // namespace tk::qel::test
