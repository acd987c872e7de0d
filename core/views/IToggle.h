#pragma once

namespace tk::qel::core {

// A check box. [message thread] addListener ignores null and a listener
// already registered; removeListener forgets one.
class IToggle {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // On each click, with the new state.
        virtual void toggled(bool on) = 0;
    };

    virtual ~IToggle() = default;
    virtual bool isOn() const = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
