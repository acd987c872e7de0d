#pragma once

#include "core/presenters/keyboard/KeyWindow.h"

namespace tk::qel::core {

// The visible window of the scrolling on-screen keyboard. [message thread]
// addListener ignores null and a listener already registered; removeListener
// forgets one.
//
// setFirstVisibleKey scrolls so that the window starts at that key, kept
// within the keyboard's limits; the new window is reported later on the
// message thread, after the call has returned.
class IKeyRange {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Whenever the visible window changes, whatever moved it.
        virtual void visibleWindowChanged(const KeyWindow& window) = 0;
    };

    virtual ~IKeyRange() = default;
    virtual KeyWindow getVisibleWindow() const = 0;
    virtual void setFirstVisibleKey(int key) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
