#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/uicore/WidgetImages.h"

namespace tk::uicore::testing {

// Drives a component with mouse events made by hand, as the desktop's main
// mouse source would deliver them, without a window or a display. The
// modifiers are also made current, as JUCE does before it dispatches, so code
// that reads juce::ModifierKeys::currentModifiers sees them.
class SyntheticMouse {
public:
    explicit SyntheticMouse(juce::Component& target)
        : target_(target) {}

    ~SyntheticMouse() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }

    void move(float x, float y) { target_.mouseMove(event(x, y, {}, false)); }
    void exit(float x, float y) { target_.mouseExit(event(x, y, {}, false)); }

    void press(float x, float y, juce::ModifierKeys extra = {}) {
        downAt_ = {x, y};
        dragged_ = false;
        held_ = extra.withFlags(juce::ModifierKeys::leftButtonModifier);
        target_.mouseDown(event(x, y, held_, false));
    }

    void drag(float x, float y) {
        dragged_ = dragged_ || juce::Point<float>(x, y) != downAt_;
        target_.mouseDrag(event(x, y, held_, dragged_));
    }

    void release(float x, float y) {
        const auto up = event(x, y, held_.withoutMouseButtons(), dragged_);
        target_.mouseUp(up);
        held_ = {};
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    }

    void wheel(float x, float y, float deltaX, float deltaY) {
        juce::MouseWheelDetails details{};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        target_.mouseWheelMove(event(x, y, {}, false), details);
    }

private:
    juce::MouseEvent event(float x, float y, juce::ModifierKeys mods, bool dragged) {
        juce::ModifierKeys::currentModifiers = mods;
        return test::mouseEventAt(target_, {x, y}, mods, downAt_, dragged);
    }

    juce::Component& target_;
    juce::Point<float> downAt_;
    juce::ModifierKeys held_;
    bool dragged_ = false;
};

} // namespace tk::uicore::testing
