#pragma once

namespace tk::qel::core {

// A rotary knob in its own unit and range (set by the view). [message thread]
// setValue reports nothing. addListener ignores null and a listener already
// registered; removeListener forgets one.
class IKnob {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Every change the user makes.
        virtual void valueChanged(float value) = 0;
        // The user's drag ended (nothing by default).
        virtual void dragEnded() {}
    };

    virtual ~IKnob() = default;
    virtual void setValue(float value) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
