#pragma once

#include "core/presenters/keyboard/KeyWindow.h"

namespace tk::qel::core {

// The 128-key overview. [message thread] setWindow reports nothing.
// addListener ignores null and a listener already registered; removeListener
// forgets one.
class IKeySlotMap {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The key the user points at on the overview.
        virtual void slotPointed(int key) = 0;
    };

    virtual ~IKeySlotMap() = default;
    // Lights the given window.
    virtual void setWindow(const KeyWindow& window) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
