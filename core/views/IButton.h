#pragma once

namespace tk::qel::core {

// A push or toggle button. [message thread] The setters report nothing to the
// listeners. addListener ignores null and a listener already registered;
// removeListener forgets one; the calling order of several listeners is not
// defined.
class IButton {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Once per click of the enabled button.
        virtual void clicked() = 0;
    };

    virtual ~IButton() = default;
    // A disabled button is greyed out and takes no clicks.
    virtual void setEnabled(bool enabled) = 0;
    // Shows the state without reporting a click.
    virtual void setToggleState(bool on) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
