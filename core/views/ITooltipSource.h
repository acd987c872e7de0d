#pragma once

#include <string>

namespace tk::qel::core {

// The tooltip of whatever element of the status line's scope the mouse is
// over, polled every 100 ms on the message thread. addListener ignores null
// and a listener already registered; removeListener forgets one.
class ITooltipSource {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Only when the text differs from the last one.
        virtual void tooltipChanged(const std::string& tooltip) = 0;
    };

    virtual ~ITooltipSource() = default;
    // Empty when the mouse is over no element with a tooltip.
    virtual std::string getTooltip() const = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace tk::qel::core
