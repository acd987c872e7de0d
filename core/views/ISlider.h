#pragma once

namespace tk::qel::core {

// A linear slider holding a value in its own unit and range (set by the
// view). [message thread] addListener ignores null and a listener already
// registered; removeListener forgets one; the calling order of several
// listeners is not defined.
//
// Unlike the other views, a slider reports programmatic changes: setValue
// calls valueChanged on every listener, the caller included, before it
// returns, whenever the value changes.
class ISlider {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Every change, by the user or by setValue.
        virtual void valueChanged(float value) = 0;
    };

    virtual ~ISlider() = default;
    virtual float getValue() const = 0;
    virtual void setValue(float value) = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
