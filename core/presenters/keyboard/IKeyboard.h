#pragma once

#include "core/model/app/KeyModifier.h"

namespace tk::qel::core {

// The on-screen keyboard's presses. [message thread] addListener ignores null
// and a listener already registered; removeListener forgets one.
class IKeyboard {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // A key 0..127 was pressed; Shift when the shift key was held.
        virtual void noteOn(int key, KeyModifier modifier) = 0;
        // The key was released (nothing by default).
        virtual void noteOff(int /*key*/) {}
    };

    virtual ~IKeyboard() = default;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
